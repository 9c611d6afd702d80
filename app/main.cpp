// parcyl: the window. Start-up, in this order: the floating-point settings,
// the decimal mark, the command line (--help and --version print and end
// the program), the check that a display can be reached, the application
// with its title and icon, the help file, the main window (and the
// workshop window for --workshop or a FILE.parcyl), the event loop; once it
// runs, the designs that a crash or "Выход" left are offered back, and then
// the FILE.parcyl opens.
//
// Exit status: 0 when the window opened and was closed; 1 when it could not
// open (no display, or the heap ran out before it opened).
#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <new>
#include <string>

#include "application.h"
#include "bundled_help_viewer.h"
#include "display_check.h"
#include "message_boxes.h"
#include "parcyl/locale/system_decimal_symbol.h"
#include "resources/MAINICON.xpm"
#include "tform1.h"
#include "workshop/document_questions.h"
#include "workshop/recovery_offer.h"
#include "workshop/workshop_window.h"
#include "parcyl/number/decimal_mark.h"
#include "parcyl/number/errors.h"
#include "parcyl/number/fpu_env.h"

namespace {

constexpr int kWindowClosed = 0;
constexpr int kWindowCannotOpen = 1;

// The help file of the program, as its authors named it on their own
// machine; the help viewer finds its book by the file name alone.
constexpr char kHelpFile[] = R"(G:\moi_proekty\parcyl1\PARCYL1.HLP)";

// The options of the window, one line each; --help is written from them.
void AddWindowOptions(QCommandLineParser& parser) {
  parser.setApplicationDescription(QStringLiteral(
      "Calculates a parabolic-cylinder antenna in a window. The same calculation runs in a "
      "terminal: parcyl-calc 1000 2000 1296"));
  parser.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Print this help and exit.")});
  parser.addOption({QStringLiteral("version"), QStringLiteral("Print the version and exit.")});
  parser.addOption({QStringLiteral("workshop"),
                    QStringLiteral("Open the workshop window (profile, template, estimates, fit) as well.")});
  parser.addPositionalArgument(QStringLiteral("FILE.parcyl"),
                               QStringLiteral("A design to open in the workshop window (implies --workshop)."),
                               QStringLiteral("[FILE.parcyl]"));
}

// Options that Qt itself takes (-platform, -style, ...) and unknown ones
// are left to the application object, as before there was a parser.
QStringList Arguments(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

// --help and --version: printed without a window. The parser takes the
// program's name from an application object, which needs no display.
int PrintInformation(const QCommandLineParser& parser, int argc, char** argv) {
  QCoreApplication core(argc, argv);
  if (parser.isSet(QStringLiteral("help"))) {
    std::fputs(qPrintable(parser.helpText()), stdout);
  } else {
    std::fputs(qPrintable(QStringLiteral("parcyl %1\n").arg(QStringLiteral(PARCYL_VERSION))), stdout);
  }
  return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
}

// What the command line asks the workshop for: read once the application
// has taken Qt's own options (-platform offscreen), so that their values
// are no design files.
struct WorkshopRequest {
  bool open = false;
  QString design_file;  // empty: a new design
};
WorkshopRequest WorkshopRequested() {
  QCommandLineParser parser;
  AddWindowOptions(parser);
  parser.parse(QCoreApplication::arguments());
  WorkshopRequest workshop;
  workshop.open = parser.isSet(QStringLiteral("workshop"));
  if (!parser.positionalArguments().isEmpty()) {
    workshop.open = true;
    workshop.design_file = parser.positionalArguments().front();
  }
  return workshop;
}

int RunWindow(int argc, char** argv) {
  QApplication qt_application(argc, argv);
  parcyl::EndDisplayCheck();
  QApplication::setWindowIcon(QIcon(QPixmap(mainicon_xpm)));
  // Ties the window to its desktop entry and its icon in the theme.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.parcyl.Parcyl"));
  parcyl::MessageBoxes dialogs;
  parcyl::BundledHelpViewer help_viewer;
  parcyl::Application application(QCoreApplication::applicationFilePath(), dialogs, help_viewer,
                                  &parcyl::SystemDecimalSymbol);
  try {
    application.SetHelpFile(QString::fromUtf8(kHelpFile));
    const WorkshopRequest workshop = WorkshopRequested();
    parcyl::TForm1 form1(application);
    form1.show();
    if (workshop.open) form1.OpenWorkshop();
    // Once the main window shows: first the designs a crash or "Выход"
    // left, then the file asked for (which asks to save a restored design).
    parcyl::workshop::MessageBoxQuestions questions;
    QTimer::singleShot(0, &form1, [&form1, &questions, &application, &workshop] {
      try {
        parcyl::workshop::OfferRecoveredDesigns(
            &form1, questions,
            [&form1]() -> parcyl::workshop::WorkshopWindow& {
              form1.OpenWorkshop();
              return *form1.Workshop();
            },
            [&form1, &workshop] {
              if (!workshop.design_file.isEmpty()) form1.Workshop()->OpenFile(workshop.design_file);
            });
      } catch (const std::bad_alloc&) {
        application.ShowException(parcyl::Exception(parcyl::kOutOfMemory));
      }
    });
    QApplication::exec();
  } catch (const parcyl::Exception& error) {
    application.ShowException(error);
  } catch (const std::bad_alloc&) {
    application.ShowException(parcyl::Exception(parcyl::kOutOfMemory));
  } catch (...) {
    application.ShowException(parcyl::Exception(std::string()));
  }
  return kWindowClosed;
}

}  // namespace

int main(int argc, char* argv[]) {
  try {
    parcyl::LoadCalculationFpuSettings();
    parcyl::ReadDecimalMark(&parcyl::SystemDecimalSymbol);

    QCommandLineParser parser;
    AddWindowOptions(parser);
    parser.parse(Arguments(argc, argv));
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("version"))) {
      return PrintInformation(parser, argc, argv);
    }

    if (const std::optional<std::string> reason = parcyl::UnreachableDisplay(argc, argv)) {
      const std::string message = "parcyl: " + *reason +
                                  ", so the window cannot open.\nThe same calculation runs in a "
                                  "terminal: parcyl-calc 1000 2000 1296\n";
      std::fputs(message.c_str(), stderr);
      return kWindowCannotOpen;
    }
    return RunWindow(argc, argv);
  } catch (const std::bad_alloc&) {
    // Out of memory before the window could show the error: constant texts only.
    std::fputs("parcyl: ", stderr);
    std::fputs(parcyl::kOutOfMemory, stderr);
    std::fputc('\n', stderr);
    return kWindowCannotOpen;
  }
}
