#include "viewer/widgets/font_files.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

namespace qvt::viewer {

LoadedFont load_font_file(const QString& file) {
  LoadedFont font;
  const int id = QFontDatabase::addApplicationFont(file);
  const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
  if (families.isEmpty()) {
    font.error = QFile::exists(file) ? QStringLiteral("フォント %1 を読めません").arg(file)
                                     : QStringLiteral("フォント %1 がありません").arg(file);
    return font;
  }
  font.family = families.first();
  return font;
}

LoadedFont load_packaged_font(const PackagedFont& font) {
  LoadedFont loaded = load_font_file(QString::fromUtf8(font.file));
  if (!loaded.error.isEmpty())
    loaded.error += QStringLiteral("（Debian のパッケージ %1 を入れてください）").arg(QString::fromUtf8(font.package));
  return loaded;
}

}  // namespace qvt::viewer
