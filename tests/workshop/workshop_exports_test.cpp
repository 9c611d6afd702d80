// The files the workshop saves: the profile CSV and the rib template as
// PDF, SVG and DXF, each at the path the user chose; values the template
// cannot take write nothing and say why.
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <string>

#include "parcyl/files/write_faults.h"

#include "workshop_fixture.h"

namespace parcyl::testing {
namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class WorkshopExportsTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    ASSERT_TRUE(paths_.folder.isValid());
    OpenWorkshop();
    Compute("1000", "2000", "1296");
    ASSERT_TRUE(ShowsTabs());
  }

  // Clicks, and waits until the file is written (saves run on a job thread).
  void Press(const char* button) {
    WorkshopControl<QPushButton>(button)->click();
    Settle();
  }
  QString InFolder(const char* name) const { return paths_.folder.filePath(QString::fromLatin1(name)); }
};

TEST_F(WorkshopExportsTest, ProfileCsvHasTheHeaderAndEveryRowWithAPoint) {
  Press("saveCsvButton");
  const QList<QByteArray> lines = ReadAll(InFolder("profile-1000mm.csv")).split('\n');
  ASSERT_GE(lines.size(), 102);
  EXPECT_EQ(lines[0], "y_mm,depth_mm,below_rim_mm,arc_mm");
  // Whatever the user's locale, the file keeps the point: spreadsheets and
  // parcyl-calc read it the same way.
  EXPECT_EQ(lines[1], "-500.000,171.875,0.000,-536.981");
  EXPECT_EQ(lines[101], "500.000,171.875,0.000,536.981");
  EXPECT_TRUE(WorkshopText("profileStatus").startsWith(QStringLiteral("Сохранено")));
}

// Each template file, from its own button, under the name the window suggests.
struct TemplateFile {
  const char* button;
  const char* name;
  QByteArray starts_with;  // empty where the format has no fixed start
  QByteArray contains;
};

class WorkshopTemplateFileTest : public WorkshopExportsTest,
                                 public ::testing::WithParamInterface<TemplateFile> {};

TEST_P(WorkshopTemplateFileTest, IsWrittenWhereTheUserChose) {
  const TemplateFile& file = GetParam();
  Press(file.button);
  const QByteArray bytes = ReadAll(InFolder(file.name));
  EXPECT_TRUE(bytes.startsWith(file.starts_with)) << bytes.left(40).toStdString();
  EXPECT_TRUE(bytes.contains(file.contains)) << file.contains.toStdString();
  EXPECT_TRUE(WorkshopText("templateStatus").startsWith(QStringLiteral("Сохранено")))
      << WorkshopText("templateStatus").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Files, WorkshopTemplateFileTest,
    ::testing::Values(TemplateFile{"savePdfButton", "rib-1000mm.pdf", "%PDF-", "/Count 13"},
                      TemplateFile{"saveSvgButton", "rib-1000mm.svg", "<?xml", "id=\"cut\""},
                      TemplateFile{"saveDxfButton", "rib-1000mm.dxf", "", "LWPOLYLINE"}),
    [](const auto& param_info) {
      return QFileInfo(QString::fromLatin1(param_info.param.name)).suffix().toStdString();
    });

TEST_F(WorkshopExportsTest, PrintShowsTheTemplateOnThePrintersOwnPaper) {
  int pages = 0;
  QString paper;
  auto* print = WorkshopControl<QPushButton>("printButton");
  // The print preview is modal: it is read and closed from inside its loop.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    const auto* preview = dialog->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(preview, nullptr);
    pages = preview->pageCount();
    paper = dialog->printer()->pageLayout().pageSize().name();
    dialog->reject();
  });
  print->click();
  // An overview and at least two tiles: the 1012 mm rib fits no paper whole.
  EXPECT_GE(pages, 3) << paper.toStdString();
  EXPECT_EQ(WorkshopText("templateStatus"), QString());
}

TEST_F(WorkshopExportsTest, APathThatCannotBeWrittenIsSaidAndLeavesNothing) {
  paths_.save_to = InFolder("no-such-folder/rib.svg");
  Press("saveSvgButton");
  EXPECT_FALSE(QFileInfo::exists(paths_.save_to));
  EXPECT_TRUE(WorkshopText("templateStatus").startsWith(QStringLiteral("Не удалось записать")))
      << WorkshopText("templateStatus").toStdString();
}

// Every file the window saves goes through the one writer: a step that
// fails (here through the writer's fault seam) leaves the old file as it
// was and is said with the system's reason, never as "Сохранено".
TEST_F(WorkshopExportsTest, AFailingWriteKeepsTheOldFileAndSaysTheReason) {
  struct Save {
    const char* button;
    const char* name;
    const char* status;
  };
  for (const Save save : {Save{"saveCsvButton", "profile-1000mm.csv", "profileStatus"},
                          Save{"savePdfButton", "rib-1000mm.pdf", "templateStatus"},
                          Save{"saveSvgButton", "rib-1000mm.svg", "templateStatus"},
                          Save{"saveDxfButton", "rib-1000mm.dxf", "templateStatus"}}) {
    for (const files::WriteStep step : {files::WriteStep::kWrite, files::WriteStep::kSyncFile,
                                        files::WriteStep::kRename}) {
      SCOPED_TRACE(std::string(save.button) + " step " + std::to_string(static_cast<int>(step)));
      const QString path = InFolder(save.name);
      {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("old");
      }
      files::FailWriteStep(step, ENOSPC);
      Press(save.button);
      files::ClearWriteFaults();
      EXPECT_EQ(ReadAll(path), "old");
      EXPECT_EQ(QDir(paths_.folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
      EXPECT_EQ(WorkshopText(save.status),
                QStringLiteral("Не удалось записать «%1»: %2.")
                    .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(ENOSPC))));
      ASSERT_TRUE(QFile::remove(path));
    }
  }
}

TEST_F(WorkshopExportsTest, ASheetAsThickAsTheVertexRadiusWritesNothing) {
  // 2F = 727.3 mm: no rib edge can be offset that far behind the sheet.
  WorkshopControl<QDoubleSpinBox>("thicknessSpin")->setValue(800);
  EXPECT_TRUE(WorkshopText("templateStatus").contains(QStringLiteral("2F = 727,273 мм")))
      << WorkshopText("templateStatus").toStdString();
  for (const char* button : {"printButton", "savePdfButton", "saveSvgButton", "saveDxfButton"}) {
    EXPECT_FALSE(WorkshopControl<QPushButton>(button)->isEnabled()) << button;
  }
  EXPECT_FALSE(WorkshopControl("preview")->isVisible());
}

TEST_F(WorkshopExportsTest, ATemplateOfMoreThan400PagesIsRefusedAndWritesNoPdf) {
  Compute("30000", "2000", "1296");
  EXPECT_TRUE(WorkshopText("templateStatus").contains(QStringLiteral("не больше 400")))
      << WorkshopText("templateStatus").toStdString();
  Press("savePdfButton");
  EXPECT_FALSE(QFileInfo::exists(InFolder("rib-30000mm.pdf")));
  EXPECT_TRUE(WorkshopText("templateStatus").contains(QStringLiteral("не больше 400")));
  // One sheet is still one file: the SVG and the DXF are written.
  Press("saveDxfButton");
  EXPECT_TRUE(QFileInfo::exists(InFolder("rib-30000mm.dxf")));
}

}  // namespace
}  // namespace parcyl::testing
