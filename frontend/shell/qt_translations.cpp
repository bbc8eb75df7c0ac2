#include "frontend/shell/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace qvt::shell {

QTranslator* install_qt_japanese(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);
  // "qt_ja" gathers the translations of Qt's modules, qtbase_ja among them.
  if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qt"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return nullptr;
  }
  QCoreApplication::installTranslator(translator);
  return translator;
}

}  // namespace qvt::shell
