#pragma once
// Fonts taken from the files their Debian packages install, never looked up by name: fontconfig
// names a font after the desktop's language ("IPAゴシック" on a Japanese desktop), and a CJK font
// found in its place may map characters to look-alikes in a PDF's text (入 to the radical ⼊,
// 用 to ⽤), so a document could no longer be searched or copied from. Loaded by file, the same
// font and the same text come out under every locale. The report viewer sets its reports in
// IPAGothic; the manuals' renderer sets prose in IPAPGothic and code in IPAGothic.
#include <QString>

namespace qvt::viewer {

struct PackagedFont {
  const char* file;
  const char* package;
};

inline constexpr PackagedFont kIpaGothic{"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
                                         "fonts-ipafont-gothic"};
inline constexpr PackagedFont kIpaPGothic{"/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
                                          "fonts-ipafont-gothic"};

struct LoadedFont {
  QString family;  // empty when the file could not be loaded
  QString error;   // why, naming the file
};

// Adds a font file to the program's fonts (a QGuiApplication must exist); its family as the
// program names it.
LoadedFont load_font_file(const QString& file);

// The same for a packaged font, the error naming the package to install.
LoadedFont load_packaged_font(const PackagedFont& font);

}  // namespace qvt::viewer
