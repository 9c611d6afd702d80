// Shared by the drawing tests: one QGuiApplication (offscreen, set by
// CTest), ribs of the calculation's shape, a scratch folder, and running the
// outside readers.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "parcyl/drawing/rib_drawing.h"
#include "support/run_program.h"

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

  // A file's bytes where the readers can find them.
  static void Save(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
  }

  // Runs a reader; its standard output, or a failed assertion with its
  // errors. Started by fork and exec (run_program.h) rather than QProcess,
  // which cannot start a process under qemu-user, where a cross build's
  // tests run.
  static QString Run(const QString& program, const QStringList& arguments) {
    if (program.isEmpty()) {
      ADD_FAILURE() << "a reader is missing: run scripts/setup.sh";
      return {};
    }
    std::vector<std::string> args;
    for (const QString& a : arguments) args.push_back(a.toStdString());
    const std::string path = program.toStdString();
    const parcyl::testing::Outcome o =
        parcyl::testing::RunProgram(path.c_str(), args, parcyl::testing::RunOptions().OnHost().Lang("C.UTF-8"));
    EXPECT_EQ(o.status, 0) << path << " failed:\n" << o.out << o.err;
    return QString::fromStdString(o.out);
  }

 private:
  QTemporaryDir dir_;
};

}  // namespace parcyl::drawing::test
