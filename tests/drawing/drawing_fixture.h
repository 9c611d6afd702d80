// Shared by the drawing tests: one QGuiApplication (offscreen, set by
// CTest), ribs of the calculation's shape, a scratch folder, and running the
// outside readers.
#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "parcyl/drawing/rib_drawing.h"

namespace parcyl::drawing::test {

inline QGuiApplication& TestApplication() {
  static int argc = 1;
  static char name[] = "drawing_tests";
  static char* argv[] = {name, nullptr};
  static auto* application = new QGuiApplication(argc, argv);
  return *application;
}

// F = 4D/11 and H = D²/16F, as a run stores them.
inline TemplateInputs RibInputs(double d, double t = 2, double b = 30) {
  const double f = 4 * d / 11;
  return {{d, 2000, 1296, f, d * d / (16 * f)}, t, b};
}

inline RibDrawing Rib(double d, double t = 2, double b = 30) {
  return std::get<RibDrawing>(MakeRibDrawing(RibInputs(d, t, b)));
}

class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    ASSERT_TRUE(dir_.isValid());
  }
  QString Path(const QString& name) const { return dir_.filePath(name); }

  // Runs a reader; its standard output, or a failed assertion with its errors.
  static QString Run(const QString& program, const QStringList& arguments) {
    if (program.isEmpty()) {
      ADD_FAILURE() << "a reader is missing: run scripts/setup.sh";
      return {};
    }
    QProcess process;
    process.start(program, arguments);
    const bool finished = process.waitForFinished(60000);
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        << program.toStdString() << " failed:\n"
        << out.toStdString() << QString::fromUtf8(process.readAllStandardError()).toStdString();
    return out;
  }

 private:
  QTemporaryDir dir_;
};

}  // namespace parcyl::drawing::test
