// The main window as the program builds it, with the workshop window opened
// from it, numbers in a Russian locale (a decimal comma), and paths for the
// files the workshop saves in a temporary folder instead of file dialogs.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QThreadPool>
#include <QLocale>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <cmath>
#include <vector>

#include "app/main_window_fixture.h"
#include "parcyl/project/recovery_copy.h"
#include "workshop/document_questions.h"
#include "workshop/path_chooser.h"
#include "workshop/workshop_window.h"

namespace parcyl::testing {

class TemporaryPaths : public workshop::PathChooser {
 public:
  QString ChooseSavePath(QWidget* /*parent*/, const QString& caption, const QString& suggested_name,
                         const QString& /*filter*/) override {
    save_captions.push_back(caption);
    return save_to.isEmpty() ? folder.filePath(suggested_name) : save_to;
  }
  QString ChooseOpenPath(QWidget* /*parent*/, const QString& /*caption*/,
                         const QString& /*filter*/) override {
    return open_from;
  }

  QTemporaryDir folder;
  QString save_to;    // when set, every save goes here instead of the suggested name
  QString open_from;  // the file "chosen" to open
  std::vector<QString> save_captions;
};

// The workshop's questions, answered as a test says, and every question
// and problem it was asked or shown, in order.
class ScriptedQuestions : public workshop::DocumentQuestions {
 public:
  UnsavedAnswer AskUnsaved(QWidget* /*parent*/, const QString& design_name) override {
    asked.push_back(QStringLiteral("unsaved: ") + design_name);
    return unsaved_answer;
  }
  RecoveredAnswer AskRecovered(QWidget* /*parent*/, const QString& description) override {
    asked.push_back(QStringLiteral("recovered: ") + description);
    return recovered_answer;
  }
  void ShowProblem(QWidget* /*parent*/, const QString& text) override { problems.push_back(text); }

  UnsavedAnswer unsaved_answer = UnsavedAnswer::kCancel;
  RecoveredAnswer recovered_answer = RecoveredAnswer::kLater;
  std::vector<QString> asked;
  std::vector<QString> problems;
};

class WorkshopTest : public MainWindowTest {
 protected:
  void SetUp() override {
    previous_locale_ = QLocale();
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QtTestApplication();
    // Each test starts as on a first start: nothing remembered, no copies.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("parcyl"), QStringLiteral("workshop"))
        .clear();
    QDir(project::RecoveryFolder()).removeRecursively();
    MainWindowTest::SetUp();
  }

  void TearDown() override {
    MainWindowTest::TearDown();
    QLocale::setDefault(previous_locale_);
  }

  // Opens the workshop as Ctrl+M does and gives it the temporary paths
  // and the scripted questions.
  workshop::WorkshopWindow* OpenWorkshop() {
    form_->OpenWorkshop();
    workshop::WorkshopWindow* window = form_->Workshop();
    if (window != nullptr) {
      window->SetPathChooser(paths_);
      window->SetQuestions(questions_);
    }
    return window;
  }

  // Runs the event loop until the workshop's background jobs are done and
  // their results shown: what the user sees once the busy sign has gone.
  static void Settle() {
    QElapsedTimer timer;
    timer.start();
    const auto idle = [] {
      return parcyl::project::JobPool().activeThreadCount() == 0 &&
             parcyl::project::FullWavePool().activeThreadCount() == 0;
    };
    while (timer.elapsed() < 300'000) {
      parcyl::project::JobPool().waitForDone(100);
      parcyl::project::FullWavePool().waitForDone(100);
      QCoreApplication::processEvents();
      if (idle()) {
        QCoreApplication::processEvents();
        if (idle()) return;
      }
    }
    ADD_FAILURE() << "the workshop's jobs did not end within five minutes";
  }

  // A control of the workshop, once its jobs are done.
  template <class T = QWidget>
  T* WorkshopControl(const char* name) const {
    Settle();
    T* control = form_->Workshop()->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }

  QString WorkshopText(const char* label) const { return WorkshopControl<QLabel>(label)->text(); }

  bool ShowsTabs() const {
    return WorkshopControl<QStackedWidget>("pages")->currentWidget() == WorkshopControl("tabsPage");
  }

  // s(D/2) − s(−D/2), with s(y) = (y/2)·√(1 + (y/2F)²) + F·asinh(y/2F), the
  // arc length of y² = 4Fx from the vertex, in closed form.
  static double DevelopedWidth(double aperture, double focal) {
    const double half = aperture / 2;
    const double slope = half / (2 * focal);
    return 2 * (half / 2 * std::sqrt(1 + slope * slope) + focal * std::asinh(slope));
  }

  TemporaryPaths paths_;
  ScriptedQuestions questions_;

 private:
  QLocale previous_locale_;
};

}  // namespace parcyl::testing
