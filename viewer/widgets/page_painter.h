#pragma once
// Paints the draw list of a page with a QPainter whose coordinates are page units (the caller
// scales the painter to its device), and writes a whole report as a PDF.
#include "viewer/layout/draw_list.h"
#include "viewer/layout/report.h"

#include <QString>

class QPainter;

namespace qvt::viewer {

// The report's font, IPAGothic, is always taken from its file as Debian's fonts-ipafont-gothic
// installs it, never looked up by name: fontconfig names it "IPAゴシック" on a Japanese desktop,
// and another CJK font found in its place maps some characters to look-alikes (入 to the radical
// ⼊), so a saved report could no longer be searched or copied from.
inline constexpr const char* kReportFontFile = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
inline constexpr const char* kReportFontPackage = "fonts-ipafont-gothic";

struct LoadedFont {
  QString family;  // empty when the file could not be loaded
  QString error;   // why, naming the file
};

// Adds a font file to the program's fonts; its family as the program names it.
LoadedFont load_font_file(const QString& file);

// The family of the report's font, loaded from kReportFontFile the first time; empty when it
// cannot be loaded, and report_font_error() then says so and names the package to install.
QString report_font_family();
QString report_font_error();

void paint_page(QPainter& painter, const Page& page);

// Writes every page of the report to `file` (A4 portrait). An existing file is replaced whole
// or, when the write fails, left as it was; a file marked read-only is left alone. False with
// `error` set on any failure.
bool write_pdf(const Report& report, const QString& file, QString* error);

}  // namespace qvt::viewer
