// qvt_pzk_render FIGURE.PZK PICTURE.png [PIXELS_PER_1000_UNITS]: draws a figure file as the
// report viewer lays it on paper, with the viewer's own reader and painter (x to the right, y
// downward; line kinds 1 to 3 dashed, dotted and dash-dotted; pens 1 to 3 growing widths; a
// text at angle 90 reads from bottom to top), so the figures the engines write can be looked at.
// The figure is scaled to a picture of 4100 × 6300 figure units, the page of the section
// figures, with its proportions kept.
#include "common/textfile.h"
#include "viewer/layout/figure.h"
#include "viewer/widgets/page_painter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: qvt_pzk_render FIGURE.PZK PICTURE.png [PIXELS_PER_1000_UNITS]\n";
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
  if (!image.save(argv[2])) {
    std::cerr << "cannot write " << argv[2] << '\n';
    return 1;
  }
  return 0;
}
