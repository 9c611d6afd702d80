#include "tform1.h"

#include <QAction>
#include <QDesktopServices>
#include <QKeySequence>
#include <string>
#include <utility>

#include "antenna_diagram.h"
#include "application.h"
#include "dialog_service.h"
#include "qt_text_bridge.h"
#include "parcyl/calc/calculation.h"
#include "parcyl/number/errors.h"
#include "ui_tform1.h"
#include "workshop/workshop_window.h"

namespace parcyl {
namespace {

// The scheme of the help page's links into the program.
constexpr char kProgramLinkScheme[] = "parcyl";

}  // namespace

// Where a calculation writes: the labels of this window, and the
// application's dialogs.
class TForm1::LabelsView : public CalculationView {
 public:
  LabelsView(const TForm1& form, Application& owner) : form_(form), owner_(owner) {}

  void SetLabel(ResultLabel label, std::string text) override {
    form_.ResultLabelControl(label)->SetCaption(ToQString(text));
  }
  void ShowPrompt(std::string_view text) override {
    owner_.Dialogs().ShowPrompt(owner_.Title(), ToQString(text));
  }
  void ShowMathError(std::string_view text) override {
    owner_.Dialogs().ShowMathError(owner_.ExecutableFileName(), ToQString(text));
  }
  void ShowError(std::string_view text) override { owner_.Dialogs().ShowError(owner_.Title(), ToQString(text)); }

 private:
  const TForm1& form_;
  Application& owner_;
};

TForm1::TForm1(Application& owner) : owner_(owner), ui_(std::make_unique<Ui::TForm1>()) {
  try {
    ui_->setupUi(this);
  } catch (...) {
    // setupUi builds the scroll area's content without a parent and hands
    // it to the area only at its end; out of memory in between would lose
    // it and its controls. The controls with a parent go with this window.
    if (ui_->content != nullptr && ui_->content->parent() == nullptr) delete ui_->content;
    throw;
  }
  FinishLayout();
  ui_->Image1->SetPicture(DrawAntennaDiagram());

  setWindowTitle(QStringLiteral("Расчет антенны 'Антенна QUIRA'"));
  ui_->Label3->SetCaption(QStringLiteral("Для справки нажимайте F1"));
  for (FormLabel* label : {ui_->Label4, ui_->Label5, ui_->Label6, ui_->Label9, ui_->Label10,
                           ui_->Label11, ui_->Label12, ui_->Label13, ui_->Label14, ui_->Label15}) {
    label->SetCaption(QString());
  }
  SetHelpContext(this, 1);
  // Each field is named by its question, the label above it; as the
  // label's buddy it is also "labelled by" it for screen readers. No
  // label's text holds an '&', so no shortcut comes with it.
  for (const auto& [question, field] : {std::pair{ui_->Label2, ui_->Edit1}, std::pair{ui_->Label7, ui_->Edit2},
                                        std::pair{ui_->Label8, ui_->Edit3}}) {
    question->setBuddy(field);
    field->setAccessibleName(question->text());
  }

  connect(ui_->Button1, &QPushButton::clicked, this, [this] { Button1Click(ui_->Button1); });
  connect(ui_->Button2, &QPushButton::clicked, this, [this] { Button2Click(ui_->Button2); });

  // An action of the window: its context menu and its shortcut, with
  // nothing added to what the window shows. No key of the window uses Ctrl+M.
  auto* open_workshop = new QAction(QStringLiteral("Изготовление антенны…"), this);
  open_workshop->setObjectName(QStringLiteral("OpenWorkshopAction"));
  open_workshop->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
  open_workshop->setShortcutContext(Qt::WindowShortcut);
  addAction(open_workshop);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(open_workshop, &QAction::triggered, this, [this] { OpenWorkshop(); });

  connect(this, &TForm1::Calculated, this, [this](const CalculationResult& result) {
    last_run_ = result;
    if (!workshop_) return;
    // The signal's delivery is Qt's: nothing may unwind through it.
    try {
      workshop_->ShowRun(last_run_);
    } catch (const std::bad_alloc&) {
      owner_.ShowException(Exception(kOutOfMemory));
    }
  });
  QDesktopServices::setUrlHandler(QString::fromLatin1(kProgramLinkScheme), this, "OpenProgramLink");
}

TForm1::~TForm1() { QDesktopServices::unsetUrlHandler(QString::fromLatin1(kProgramLinkScheme)); }

void TForm1::OpenWorkshop() {
  // Called from the action, the help link and main(): it reports running
  // out of memory itself, as the compute command does.
  try {
    if (!workshop_) {
      workshop_ = std::make_unique<workshop::WorkshopWindow>();
      // The main window's closing still ends the program.
      workshop_->setAttribute(Qt::WA_QuitOnClose, false);
      SetHelpContext(workshop_.get(), 1);
      workshop_->ShowRun(last_run_);
    }
    workshop_->show();
    workshop_->raise();
    workshop_->activateWindow();
  } catch (const std::bad_alloc&) {
    owner_.ShowException(Exception(kOutOfMemory));
  }
}

void TForm1::OpenProgramLink(const QUrl& link) {
  if (link.scheme() == QLatin1String(kProgramLinkScheme) && link.path() == QLatin1String("workshop")) {
    OpenWorkshop();
  }
}

FormLabel* TForm1::ResultLabelControl(ResultLabel label) const {
  return ui_->content->findChild<FormLabel*>(ToQString(LabelName(label)),
                                             Qt::FindDirectChildrenOnly);
}

void TForm1::Button1Click(QObject* /*sender*/) {
  // The run shows its own errors through the view. Only running out of
  // memory is left, and no exception may unwind into Qt's event handling.
  try {
    const std::string aperture = FromQString(ui_->Edit1->text());
    const std::string width = FromQString(ui_->Edit2->text());
    const std::string frequency = FromQString(ui_->Edit3->text());
    LabelsView view(*this, owner_);
    const CalculationResult result = RunCalculation({aperture, width, frequency}, view);
    if (result.outcome == RunOutcome::kCompleted) emit Calculated(result);
  } catch (const std::bad_alloc&) {
    owner_.ShowException(Exception(kOutOfMemory));
  }
}

void TForm1::Button2Click(QObject* /*sender*/) { close(); }

}  // namespace parcyl
