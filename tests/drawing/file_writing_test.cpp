// A file is written whole or not at all, and a path that cannot be written
// is a failure with the reason.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "drawing_fixture.h"
#include "parcyl/drawing/template_files.h"

namespace parcyl::drawing {
namespace {

class FileWriting : public test::DrawingTest {};

// Sends the drawing to the writer named by kind: "svg" and "dxf" have their own writers, and any
// other kind goes to the A4 template PDF. An empty result means the file was written.
std::optional<WriteFailure> WriteAs(const QString& kind, const QString& path, const RibDrawing& d) {
  const QLocale russian(QLocale::Russian);
  if (kind == QLatin1String("svg")) return WriteRibSvg(path, d, russian);
  if (kind == QLatin1String("dxf")) return WriteRibDxf(path, d);
  // The PDF writer's failure can be of more than one kind. Only its WriteFailure is expected here,
  // because a D = 150 rib fits one tile; std::get throws if the failure holds another kind.
  auto failure = WriteTemplatePdf(path, d, Paper::A4, russian);
  if (!failure) return std::nullopt;
  return std::get<WriteFailure>(*failure);
}

TEST_F(FileWriting, UnwritablePathsAreFailuresWithTheirReason) {
  const RibDrawing d = test::Rib(150);
  // A folder standing at a file's path makes the write fail. So does the missing parent folder of
  // the other path.
  ASSERT_TRUE(QDir(Path(QString())).mkdir(QStringLiteral("folder")));
  for (const QString& kind : {QStringLiteral("pdf"), QStringLiteral("svg"), QStringLiteral("dxf")}) {
    SCOPED_TRACE(kind.toStdString());
    for (const QString& path : {Path(QStringLiteral("missing/rib.") + kind), Path(QStringLiteral("folder"))}) {
      const auto failure = WriteAs(kind, path, d);
      ASSERT_TRUE(failure.has_value()) << path.toStdString();
      EXPECT_EQ(failure->path, path);
      EXPECT_FALSE(failure->reason.isEmpty());
    }
  }
}

TEST_F(FileWriting, ReplacesAnOldFileWholeAndLeavesNoTemporaryFiles) {
  const RibDrawing d = test::Rib(150);
  for (const QString& kind : {QStringLiteral("pdf"), QStringLiteral("svg"), QStringLiteral("dxf")}) {
    SCOPED_TRACE(kind.toStdString());
    const QString path = Path(QStringLiteral("rib.") + kind);
    {
      QFile old(path);
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      // The old file is 1 MiB: a writer that wrote over it without truncating would leave trailing
      // x's behind.
      old.write(QByteArray(1 << 20, 'x'));  // longer than the new file
    }
    ASSERT_FALSE(WriteAs(kind, path, d).has_value());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_FALSE(bytes.contains("xxxx"));
    EXPECT_TRUE(bytes.startsWith(kind == QLatin1String("pdf")   ? "%PDF"
                                 : kind == QLatin1String("svg") ? "<?xml"
                                                                : "999\ndxflib"))
        << bytes.left(20).toStdString();
  }
  // Only the three written files may remain in the test's folder, so any temporary file left
  // behind makes the count larger.
  EXPECT_EQ(QDir(Path(QString())).entryList(QDir::Files).size(), 3) << QDir(Path(QString())).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();
}

}  // namespace
}  // namespace parcyl::drawing
