#pragma once
// The texts Qt itself shows - the buttons of a question (はい / いいえ under a text that names
// them), the file dialogs, a box's context menu - in Japanese, as every text of the program is.
// They come from Qt's own Japanese translations, which the system's Qt installs beside itself
// (Debian: qt6-translations-l10n).
class QCoreApplication;
class QTranslator;

namespace qvt::shell {

// Installs Qt's Japanese translations into `app` when they are present; returns the installed
// translator (owned by `app`), or null when they are not there and Qt's texts stay English.
QTranslator* install_qt_japanese(QCoreApplication& app);

}  // namespace qvt::shell
