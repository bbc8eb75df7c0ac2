#pragma once
// Paints the draw list of a page with a QPainter whose coordinates are page units (the caller
// scales the painter to its device), and writes a report as a PDF a page at a time.
#include "viewer/layout/draw_list.h"
#include "viewer/layout/report.h"
#include "viewer/widgets/font_files.h"

#include "viewer/widgets/report_files.h"

#include <QString>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace qvt::viewer {

// The family of the report's font, IPAGothic, loaded from its package's file the first time
// (font_files.h); empty when it cannot be loaded, and report_font_error() then says so and
// names the package to install.
QString report_font_family();
QString report_font_error();

void paint_page(QPainter& painter, const Page& page);

// Paints each page it is given on a page of its own of the device `painter` paints on (begun),
// `scale` its dots to a page unit.
std::function<bool(const Page&)> pages_on(QPainter& painter, QPagedPaintDevice& device, double scale);

// How a feed of pages ended.
enum class Feed {
  whole,    // every page asked for was handed on
  stopped,  // the painter asked to stop (a save cancelled)
  changed,  // the files are no longer those the report was counted from: the pages handed on
            // may be of another run, and the rest was not laid out
};

// Paints a page; false stops the feed.
using PagePainter = std::function<bool(const Page&)>;
// Hands pages in order to the painter it is given, which paints each and forgets it.
using PageFeed = std::function<Feed(const PagePainter& paint)>;

// Pages `first` to `last` (from 0) of a counted report, with their headers and footers, laid out
// once more from its files in order. Each page is held to the outline (its number within the
// count, its report where the count found it) and, at the end, the files to the look taken
// before the count: any difference ends the feed as changed, so a report is never handed on
// short, mixed or numbered past its count.
PageFeed pages_of(std::vector<std::filesystem::path> files, LookupFolders folders, ReportOutline outline,
                  FilesState seen, int first = 0, int last = INT_MAX);

// Writes the pages of `pages` to `file` (A4 portrait, `title` the document's title: the job
// name). The PDF goes to the disk as it is made, so neither the pages nor the document are held
// whole. An existing file is replaced only when the feed was whole and every byte written: a
// failed, stopped or changed write leaves it as it was and no temporary file beside it; a file
// marked read-only is left alone. A device or a pipe (/dev/stdout) is written in place.
enum class PdfEnd { written, failed, stopped, changed };
PdfEnd write_pdf(const PageFeed& pages, const std::string& title, const QString& file, QString* error);

}  // namespace qvt::viewer
