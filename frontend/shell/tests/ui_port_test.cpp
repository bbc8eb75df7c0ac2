#include "frontend/shell/ui_port.h"

#include "frontend/shell/qt_translations.h"

#include "frontend/shell/tests/shell_test_support.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <QTimer>

#include <filesystem>
#include <set>

namespace qvt::shell::testing {
namespace {

// The file names the dialog lists in `folder` and lets the user choose.
std::set<std::string> offered(QFileDialog& dialog, const QString& folder) {
  auto* model = dialog.findChild<QFileSystemModel*>();
  EXPECT_TRUE(model);
  if (!model) return {};
  // Files the filter hides never become rows, so counting rows against the folder's entries
  // would wait in vain: wait for the model to say it has the whole folder.
  EXPECT_TRUE(show_listed(dialog, folder)) << "the folder was never listed";
  const QModelIndex root = model->index(folder);
  std::set<std::string> names;
  for (int r = 0; r < model->rowCount(root); ++r) {
    const QModelIndex i = model->index(r, 0, root);
    if (model->isDir(i)) continue;
    if (model->flags(i) & Qt::ItemIsEnabled) names.insert(model->fileName(i).toStdString());
  }
  return names;
}

class FileDialogTest : public ShellTest {
 protected:
  FileDialogTest() {
    std::filesystem::create_directories(path("p"));
    for (const char* n : {"quay.MSJ", "pier.msj", "Pier.Msj", "old.tj2", "new.TJ3", "notes.txt"})
      write_file_bytes(path("p") / n, "x");
  }
};

TEST_F(FileDialogTest, ProjectFilesMatchInAnyCase) {
  QFileDialog dialog;
  FileRequest request;
  request.filter = QStringLiteral("ﾃﾞｰﾀ ﾌｧｲﾙ (*.msj)");
  configure_file_dialog(dialog, request, false);
  EXPECT_EQ(offered(dialog, qpath("p")),
            (std::set<std::string>{"Pier.Msj", "pier.msj", "quay.MSJ"}));
  dialog.selectNameFilter(QStringLiteral("ﾃﾞｰﾀ ﾌｧｲﾙ (*.msj)"));
  EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
}

// The type column reads the name of the filter each file matches, as the filter list shows it,
// in any case of the suffix; a folder reads フォルダ. Never the system's English MIME text.
TEST_F(FileDialogTest, TheTypeColumnReadsTheFiltersName) {
  std::filesystem::create_directories(path("p") / "sub");
  const struct {
    const char* filter;  // the first one is chosen
    const char* file;
    const char* type;
  } cases[] = {
      {"ﾃﾞｰﾀ ﾌｧｲﾙ (*.msj);;BrakmoorTarnﾃﾞｰﾀ ﾌｧｲﾙ (*.tj2)", "quay.MSJ", "ﾃﾞｰﾀ ﾌｧｲﾙ"},
      {"ﾃﾞｰﾀ ﾌｧｲﾙ (*.msj);;BrakmoorTarnﾃﾞｰﾀ ﾌｧｲﾙ (*.tj2)", "Pier.Msj", "ﾃﾞｰﾀ ﾌｧｲﾙ"},
      {"ﾃﾞｰﾀ ﾌｧｲﾙ (*.msj);;BrakmoorTarnﾃﾞｰﾀ ﾌｧｲﾙ (*.tj2)", "sub", "フォルダ"},
      {"BrakmoorTarnﾃﾞｰﾀ ﾌｧｲﾙ (*.tj2);;ﾃﾞｰﾀ ﾌｧｲﾙ (*.msj)", "old.tj2", "BrakmoorTarnﾃﾞｰﾀ ﾌｧｲﾙ"},
      {"ﾃｷｽﾄ ﾌｧｲﾙ (*.txt)", "notes.txt", "ﾃｷｽﾄ ﾌｧｲﾙ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    QFileDialog dialog;
    FileRequest request;
    request.filter = QString::fromUtf8(c.filter);
    configure_file_dialog(dialog, request, false);
    ASSERT_FALSE(offered(dialog, qpath("p")).empty());
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->index(qpath("p/" + std::string(c.file)), 2).data().toString().toStdString(),
              c.type);
  }
}

TEST_F(FileDialogTest, SaveDialogAddsTheSuffixAndAsksBeforeReplacing) {
  QFileDialog dialog;
  FileRequest request;
  request.filter = QStringLiteral("ﾃﾞｰﾀ ﾌｧｲﾙ (*.msj)");
  request.start = qpath("p/無題");
  request.default_suffix = QStringLiteral("msj");
  configure_file_dialog(dialog, request, true);
  EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(dialog.defaultSuffix().toStdString(), "msj");
  EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
  EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
}

// Qt's own texts read Japanese: the question about what stood at the body's ends names its
// buttons (「いいえ」を選ぶと…), and they read はい and いいえ; the open dialog's button reads 開く.
TEST_F(FileDialogTest, QtsOwnTextsReadJapanese) {
  QTranslator* japanese = install_qt_japanese(*QCoreApplication::instance());
  ASSERT_NE(japanese, nullptr) << "Qt's Japanese translations are missing (qt6-translations-l10n)";
  QtUiPort ui;
  QStringList buttons;
  QTimer::singleShot(0, [&buttons] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    buttons = {box->button(QMessageBox::Yes)->text(), box->button(QMessageBox::No)->text()};
    box->button(QMessageBox::No)->click();
  });
  EXPECT_EQ(ui.message_box(nullptr, MessageIcon::Exclamation, QStringLiteral("安定計算"),
                           QStringLiteral("「いいえ」を選ぶと計算しません。"), Buttons::YesNo,
                           Answer::No),
            Answer::No);
  ASSERT_EQ(buttons.size(), 2);
  EXPECT_TRUE(buttons[0].startsWith(QStringLiteral("はい"))) << buttons[0].toStdString();
  EXPECT_TRUE(buttons[1].startsWith(QStringLiteral("いいえ"))) << buttons[1].toStdString();
  QFileDialog dialog;
  configure_file_dialog(dialog, FileRequest{}, false);
  dialog.show();
  QCoreApplication::processEvents();
  QStringList texts;
  for (const QPushButton* b : dialog.findChildren<QPushButton*>()) texts << b->text();
  EXPECT_TRUE(texts.join(QLatin1Char('|')).contains(QStringLiteral("開く"))) << texts.join(QLatin1Char('|')).toStdString();
  QCoreApplication::removeTranslator(japanese);
  delete japanese;
}

}  // namespace
}  // namespace qvt::shell::testing
