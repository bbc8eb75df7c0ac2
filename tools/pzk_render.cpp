// qvt_pzk_render FIGURE.PZK PICTURE.png [PIXELS_PER_1000_UNITS [fit]]: draws a figure file as the
// report viewer lays it on paper, with the viewer's own reader and painter (x to the right, y
// downward; line kinds 1 to 3 dashed, dotted and dash-dotted; pens 1 to 3 growing widths; a
// text at angle 90 reads from bottom to top), so the figures the engines write can be looked at.
// The figure is scaled to a picture of 4100 × 6300 figure units, the page of the section
// figures, with its proportions kept; with "fit" the picture is cut to what is drawn, with a
// small white margin, for a figure that fills only part of its page.
#include "common/textfile.h"
#include "viewer/layout/figure.h"
#include "viewer/widgets/page_painter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

namespace {

// The part of the picture that holds anything but white, with `margin` pixels around it.
QImage fitted(const QImage& image, int margin) {
  int left = image.width(), top = image.height(), right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if ((row[x] & 0xffffff) == 0xffffff) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return image;
  const QRect drawn = QRect(QPoint(left, top), QPoint(right, bottom))
                          .adjusted(-margin, -margin, margin, margin)
                          .intersected(image.rect());
  return image.copy(drawn);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: qvt_pzk_render FIGURE.PZK PICTURE.png [PIXELS_PER_1000_UNITS [fit]]\n";
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const auto bytes = qvt::read_file_bytes(argv[1]);
  std::string error = "cannot read";
  std::optional<qvt::viewer::FigureFile> figure;
  if (bytes) figure = qvt::viewer::parse_figure(*bytes, &error);
  if (!figure) {
    std::cerr << argv[1] << ": " << error << '\n';
    return 1;
  }
  for (const std::string& p : figure->problems) std::cerr << argv[1] << ": " << p << '\n';
  const double k = (argc > 3 ? std::atof(argv[3]) : 250.0) / 1000.0;
  QImage image(static_cast<int>(4100 * k), static_cast<int>(6300 * k), QImage::Format_RGB32);
  image.fill(Qt::white);
  qvt::viewer::Page page;
  qvt::viewer::place_figure(*figure, argv[1], 0, 0, 4100, 6300, page);
  QPainter painter(&image);
  painter.scale(k, k);
  qvt::viewer::paint_page(painter, page);
  painter.end();
  if (argc > 4 && std::string(argv[4]) == "fit") image = fitted(image, static_cast<int>(60 * k));
  if (!image.save(argv[2])) {
    std::cerr << "cannot write " << argv[2] << '\n';
    return 1;
  }
  return 0;
}
