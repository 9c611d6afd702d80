// What the workshop remembers between runs: a new design's paper and
// thickness, the file dialogs' folder, the recent files; and what it
// ignores when the settings file holds something it cannot use.
#include "workshop/workshop_settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "app/qt_test_application.h"
#include "parcyl/design/input_ranges.h"

namespace parcyl::workshop {
namespace {

class WorkshopSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::QtTestApplication();
    Raw().clear();
  }
  static QSettings Raw() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("parcyl"),
                     QStringLiteral("workshop"));
  }
};

TEST_F(WorkshopSettingsTest, ANewDesignStartsWithTheLastPaperAndThickness) {
  const project::DesignInputs defaults = project::DefaultDesignInputs({});
  EXPECT_TRUE(WorkshopSettings().SeedNewDesign(defaults) == defaults);
  WorkshopSettings().RememberRib({1.5, 42, drawing::Paper::Legal});
  const project::DesignInputs seeded = WorkshopSettings().SeedNewDesign(defaults);
  EXPECT_EQ(seeded.rib.paper, drawing::Paper::Legal);
  EXPECT_EQ(seeded.rib.thickness_mm, 1.5);
  EXPECT_EQ(seeded.rib.rib_depth_mm, design::kDefaultRibDepthMm);  // not remembered
  EXPECT_EQ(seeded.feed.edge_taper_db, design::kDefaultEdgeTaperDb);
}

// A settings file edited by hand, or by another version: what is not a
// usable value is left out, and the default stands.
TEST_F(WorkshopSettingsTest, UnusableRememberedValuesAreIgnored) {
  struct Case {
    const char* paper;
    const char* thickness;
  };
  for (const Case c : {Case{"b5", "-3"}, Case{"A4 ", "nan"}, Case{"", "inf"}, Case{"letter;", "1e300"},
                       Case{"legal\n", "abc"}, Case{"a3x", "1,5"}}) {
    SCOPED_TRACE(std::string(c.paper) + " " + c.thickness);
    Raw().setValue(QStringLiteral("template/paper"), QString::fromLatin1(c.paper));
    Raw().setValue(QStringLiteral("template/thickness_mm"), QString::fromLatin1(c.thickness));
    const project::DesignInputs defaults = project::DefaultDesignInputs({});
    EXPECT_TRUE(WorkshopSettings().SeedNewDesign(defaults) == defaults);
  }
}

TEST_F(WorkshopSettingsTest, RecentFilesAreTheNewestEightWithoutRepeats) {
  WorkshopSettings settings;
  for (int i = 1; i <= 10; ++i) settings.AddRecentFile(QStringLiteral("/designs/%1.parcyl").arg(i));
  QStringList recent = settings.RecentFiles();
  ASSERT_EQ(recent.size(), WorkshopSettings::kRecentFiles);
  EXPECT_EQ(recent.front(), QStringLiteral("/designs/10.parcyl"));
  EXPECT_EQ(recent.back(), QStringLiteral("/designs/3.parcyl"));
  settings.AddRecentFile(QStringLiteral("/designs/5.parcyl"));
  recent = settings.RecentFiles();
  EXPECT_EQ(recent.front(), QStringLiteral("/designs/5.parcyl"));
  EXPECT_EQ(recent.count(QStringLiteral("/designs/5.parcyl")), 1);
  EXPECT_EQ(recent.size(), WorkshopSettings::kRecentFiles);
  settings.RemoveRecentFile(QStringLiteral("/designs/5.parcyl"));
  EXPECT_FALSE(settings.RecentFiles().contains(QStringLiteral("/designs/5.parcyl")));
  // A relative name is kept as the absolute path it meant.
  settings.AddRecentFile(QStringLiteral("trough.parcyl"));
  EXPECT_EQ(settings.RecentFiles().front(), QDir::current().absoluteFilePath(QStringLiteral("trough.parcyl")));
}

TEST_F(WorkshopSettingsTest, TheFolderIsTheLastFilesOrHome) {
  WorkshopSettings settings;
  EXPECT_EQ(settings.Folder(), QDir::homePath());
  QTemporaryDir folder;
  settings.RememberFolderOf(folder.filePath(QStringLiteral("rib.pdf")));
  EXPECT_EQ(WorkshopSettings().Folder(), folder.path());
  // A folder since removed: home again.
  folder.remove();
  EXPECT_EQ(WorkshopSettings().Folder(), QDir::homePath());
}

}  // namespace
}  // namespace parcyl::workshop
