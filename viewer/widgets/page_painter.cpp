#include "viewer/widgets/page_painter.h"

#include "common/textfile.h"

#include <QFile>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPen>
#include <QPolygonF>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace qvt::viewer {

namespace {

// Loaded once: the database keeps an application font for the life of the program.
const LoadedFont& report_font() {
  static const LoadedFont font = [] {
    LoadedFont f = load_packaged_font(kIpaGothic);
    if (!f.error.isEmpty())
      f.error = QStringLiteral("計算書のフォント IPAGothic がないため、計算書を表示も保存もできません。\n") + f.error;
    return f;
  }();
  return font;
}

}  // namespace

QString report_font_family() { return report_font().family; }

QString report_font_error() { return report_font().error; }

namespace {

QPen pen_of(double width, Dash dash) {
  QPen p(Qt::black);
  p.setWidthF(width);
  p.setCapStyle(Qt::FlatCap);
  switch (dash) {
    case Dash::solid: p.setStyle(Qt::SolidLine); break;
    case Dash::dashed: p.setStyle(Qt::DashLine); break;
    case Dash::dotted: p.setStyle(Qt::DotLine); break;
    case Dash::dash_dot: p.setStyle(Qt::DashDotLine); break;
  }
  return p;
}

void paint_text(QPainter& painter, const TextItem& t, QFont& font) {
  double size = t.size;
  double shift = 0;  // toward the top of the glyphs
  if (t.script == Script::subscript) size *= 0.6, shift = -0.2 * t.size;
  if (t.script == Script::superscript) size *= 0.6, shift = 0.4 * t.size;
  if (size <= 0.01) return;
  // Glyphs are drawn at a fixed pixel size and scaled, so tiny and huge sizes both work.
  constexpr int kBase = 100;
  font.setPixelSize(kBase);
  painter.setFont(font);
  painter.save();
  painter.translate(t.x, t.y);
  painter.rotate(-t.angle);
  painter.translate(0, -shift);
  // A full-width glyph is two columns wide: stretch or squeeze it to that.
  const double sx = (2 * t.column_width / size) * (size / kBase);
  const double sy = size / kBase;
  painter.scale(sx, sy);
  double along = 0;
  for (const std::string& c : utf8_characters(t.text)) {
    painter.drawText(QPointF(along, 0), QString::fromUtf8(c.data(), static_cast<int>(c.size())));
    along += character_columns(c) * kBase / 2.0;
  }
  painter.restore();
}

}  // namespace

void paint_page(QPainter& painter, const Page& page) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  QFont font(report_font_family());
  font.setStyleStrategy(QFont::PreferAntialias);
  auto paint = [&](DrawRef::Kind kind, std::size_t i) {
    painter.setBrush(Qt::NoBrush);
    switch (kind) {
      case DrawRef::text:
        painter.setPen(Qt::black);
        paint_text(painter, page.texts[i], font);
        break;
      case DrawRef::line: {
        const LineItem& l = page.lines[i];
        painter.setPen(pen_of(l.width, l.dash));
        painter.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
        break;
      }
      case DrawRef::box: {
        const BoxItem& b = page.boxes[i];
        painter.setPen(pen_of(b.width, b.dash));
        painter.drawRect(QRectF(QPointF(b.x1, b.y1), QPointF(b.x2, b.y2)));
        break;
      }
      case DrawRef::polygon: {
        const PolygonItem& p = page.polygons[i];
        QPolygonF poly;
        for (std::size_t k = 0; k + 1 < p.xy.size(); k += 2) poly << QPointF(p.xy[k], p.xy[k + 1]);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawPolygon(poly);
        break;
      }
      case DrawRef::circle: {
        const CircleItem& c = page.circles[i];
        painter.setPen(pen_of(c.width, Dash::solid));
        painter.drawEllipse(QPointF(c.x, c.y), c.radius, c.radius);
        break;
      }
    }
  };
  // In the layout's order, then what was put into the lists without it, kind by kind.
  std::vector<bool> drawn[5] = {std::vector<bool>(page.texts.size()), std::vector<bool>(page.lines.size()),
                                std::vector<bool>(page.boxes.size()), std::vector<bool>(page.polygons.size()),
                                std::vector<bool>(page.circles.size())};
  for (const DrawRef& r : page.order) {
    std::vector<bool>& done = drawn[r.kind];
    if (r.index < 0 || static_cast<std::size_t>(r.index) >= done.size() || done[r.index]) continue;
    done[r.index] = true;
    paint(r.kind, static_cast<std::size_t>(r.index));
  }
  for (const DrawRef::Kind kind : {DrawRef::line, DrawRef::box, DrawRef::circle, DrawRef::polygon, DrawRef::text})
    for (std::size_t i = 0; i < drawn[kind].size(); ++i)
      if (!drawn[kind][i]) paint(kind, i);
}

std::function<bool(const Page&)> pages_on(QPainter& painter, QPagedPaintDevice& device, double scale) {
  return [&painter, &device, scale, first = true](const Page& page) mutable {
    if (!first) device.newPage();
    first = false;
    painter.save();
    painter.scale(scale, scale);
    paint_page(painter, page);
    painter.restore();
    return true;
  };
}

namespace {

namespace fs = std::filesystem;

// The file a name stands for: a link's file, else the name itself.
fs::path file_behind(const QString& file) {
  fs::path target(QFile::encodeName(file).toStdString());
  std::error_code ec;
  if (fs::is_symlink(target, ec)) {
    const fs::path real = fs::canonical(target, ec);
    if (!ec) target = real;
  }
  return target;
}

// A file the user has marked read-only: one without any write permission (chmod a-w; the bits
// are read, as access() lets root write anything), or one this user may not write. Replacing it
// through a temporary file would succeed in a writable folder, so this is asked first.
bool marked_read_only(const fs::path& target) {
  std::error_code ec;
  const fs::file_status status = fs::status(target, ec);
  if (ec || !fs::is_regular_file(status)) return false;
  constexpr fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  return (status.permissions() & writable) == fs::perms::none || ::access(target.c_str(), W_OK) != 0;
}

// Where the PDF goes while it is made. A file (or a name not yet taken) is replaced through a
// temporary file beside it, so an older file is never left half written and a failed write
// leaves it as it was; a link is followed to its file. Anything else, a device or a pipe
// (/dev/stdout), is written in place. The bytes are passed on page by page (and in pieces of a
// page too large), so the first write that fails is known when it fails.
class PdfOutput : public QIODevice {
 public:
  explicit PdfOutput(const QString& file) : target_(file_behind(file)), replacement_(target_) {
    std::error_code ec;
    const fs::file_status status = fs::status(target_, ec);
    in_place_ = fs::exists(status) && !fs::is_regular_file(status);
    open(QIODevice::WriteOnly);
  }
  // Writes what has come so far; false once a write has failed.
  bool pass_on_now() {
    pass_on();
    return !failed_;
  }
  bool failed() const { return failed_; }
  // Writes what is left and puts the file in its place; false when any of it failed.
  bool finish() {
    pass_on();
    if (failed_) return false;
    if (in_place_) return true;
    if (!started_ && !replacement_.write({})) return false;
    return replacement_.commit();
  }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    if (failed_) return -1;
    pending_.append(data, static_cast<std::size_t>(size));
    if (pending_.size() >= kPiece) pass_on();
    return failed_ ? -1 : size;
  }

 private:
  static constexpr std::size_t kPiece = std::size_t{256} << 10;
  void pass_on() {
    if (failed_ || pending_.empty()) return;
    bool ok = false;
    if (in_place_) {
      std::FILE* f = std::fopen(target_.c_str(), started_ ? "ab" : "wb");
      ok = f && std::fwrite(pending_.data(), 1, pending_.size(), f) == pending_.size();
      ok = (f && std::fclose(f) == 0) && ok;
    } else {
      ok = started_ ? replacement_.append(pending_) : replacement_.write(pending_);
    }
    started_ = true;
    failed_ = !ok;
    pending_.clear();
  }
  fs::path target_;
  FileReplacement replacement_;
  bool in_place_ = false, started_ = false, failed_ = false;
  std::string pending_;
};

}  // namespace

PdfEnd write_pdf(const PageFeed& pages, const std::string& title, const QString& file, QString* error) {
  if (marked_read_only(file_behind(file))) {
    *error = QStringLiteral("%1 は読み取り専用のため、置き換えませんでした").arg(file);
    return PdfEnd::failed;
  }
  PdfOutput output(file);
  Feed fed = Feed::whole;
  {
    QPdfWriter writer(&output);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    writer.setResolution(600);
    writer.setCreator(QStringLiteral("PRANDEL"));
    // Document viewers and file lists show the title: the job the report is of.
    writer.setTitle(QString::fromStdString(title));
    QPainter painter;
    if (!painter.begin(&writer)) {
      *error = QStringLiteral("%1 に書き込めません").arg(file);
      return PdfEnd::failed;
    }
    // 600 dots an inch: page units of 0.1 mm are 600 / 254 dots.
    const PagePainter paint = pages_on(painter, writer, 600.0 / 254.0);
    // The writer hands a page on when the next one begins: what it handed on is written before
    // the next page is asked for, and a write that fails (a full disk) stops the feed there,
    // not after the report's last page.
    fed = pages([&](const Page& page) { return paint(page) && output.pass_on_now(); });
    painter.end();
  }
  // Not finished, the temporary file goes with the output and the old file stays. A feed
  // stopped by a failed write is that failure.
  if (!output.failed() && fed == Feed::stopped) return PdfEnd::stopped;
  if (!output.failed() && fed == Feed::changed) return PdfEnd::changed;
  if (!output.finish()) {
    *error = QStringLiteral("%1 に書き込めません").arg(file);
    return PdfEnd::failed;
  }
  return PdfEnd::written;
}

PageFeed pages_of(std::vector<std::filesystem::path> files, LookupFolders folders, ReportOutline outline,
                  FilesState seen, int first, int last) {
  return [files = std::move(files), folders = std::move(folders), outline = std::move(outline),
          seen = std::move(seen), first, last](const PagePainter& paint) {
    Feed end = Feed::whole;
    Report gathered;  // the outline has named its errors and notices already
    const bool whole = lay_out_pages(files, folders, gathered, [&](int number, Page& page) {
      const auto s = static_cast<std::size_t>(page.report);
      const bool as_counted = number < outline.page_count && s < outline.sections.size() &&
                              gathered.sections[s].file == outline.sections[s].file &&
                              gathered.sections[s].title == outline.sections[s].title &&
                              gathered.sections[s].first_page == outline.sections[s].first_page;
      if (!as_counted) {
        end = Feed::changed;
        return false;
      }
      if (number < first) return true;
      add_header_and_footer(page, number, outline.page_count, outline.sections[s], outline.job_name);
      if (!paint(page)) {
        end = Feed::stopped;
        return false;
      }
      return number < last;
    });
    if (end != Feed::whole) return end;
    // Laid out to the end: as many reports of as many pages, and the same damage, as counted.
    if (whole) {
      bool same = gathered.sections.size() == outline.sections.size() && gathered.errors == outline.errors &&
                  gathered.notices == outline.notices;
      for (std::size_t i = 0; same && i < gathered.sections.size(); ++i)
        same = gathered.sections[i].page_count == outline.sections[i].page_count;
      if (!same) return Feed::changed;
    }
    return FilesState::look(files, folders) == seen ? Feed::whole : Feed::changed;
  };
}

}  // namespace qvt::viewer
