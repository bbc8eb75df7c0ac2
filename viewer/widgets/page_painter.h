#pragma once
// Paints the draw list of a page with a QPainter whose coordinates are page units (the caller
// scales the painter to its device), and writes a whole report as a PDF.
#include "viewer/layout/draw_list.h"
#include "viewer/layout/report.h"
#include "viewer/widgets/font_files.h"

#include <QString>

#include <functional>
#include <string>

class QPainter;

namespace qvt::viewer {

// The family of the report's font, IPAGothic, loaded from its package's file the first time
// (font_files.h); empty when it cannot be loaded, and report_font_error() then says so and
// names the package to install.
QString report_font_family();
QString report_font_error();

void paint_page(QPainter& painter, const Page& page);

// Writes every page of the report to `file` (A4 portrait). An existing file is replaced whole
// or, when the write fails, left as it was; a file marked read-only is left alone. False with
// `error` set on any failure.
bool write_pdf(const Report& report, const QString& file, QString* error);

// The same for pages made one at a time: `pages` hands each page in order to the function it is
// given, which paints it and forgets it; the PDF goes to the disk as it is made, so neither the
// pages nor the document are held whole. `title`: the report's (ReportOutline::title).
using PageFeed = std::function<void(const std::function<void(const Page&)>& paint)>;
bool write_pdf(const PageFeed& pages, const std::string& title, const QString& file, QString* error);

// The pages of a report that is not kept whole (ReportPages, with its outline known), with
// their headers and footers, laid out once more in order.
PageFeed pages_of(const ReportPages& report);

}  // namespace qvt::viewer
