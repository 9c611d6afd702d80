// The "Облучатель" tab: the design's feed and what follows from it.
//
// Settings (each an edit of the document through SetFeed, so undoable;
// the steps of one spin box merge into one step):
// - the model, one of six (feed_texts.h names them);
// - the polarisation of the dipole feeds (line, screen, corner): E along
//   the focal line, or the dipoles across it (the slot is always across;
//   a pattern keeps the file's);
// - its sizes: the edge taper for cos-q; s and b for the screen; α, L and
//   s for the corner; b for the slot's wall, each "по λ" at its least value, which leaves it unset
//   so that it follows the wavelength (the value it takes is shown); for
//   the measured pattern "Загрузить…", which reads a CSV of
//   angle_deg,level_db[,phase_deg] off the interface thread
//   (design::ReadMeasuredFeed) and says a bad line in words, and the phase
//   reference;
// - the struts: how many in a section, how many sections along W, their
//   width, from the rims or from the vertex.
//
// Results, all from the document's estimates part (computed in the
// background; greyed while a newer one is on its way):
// - the gain against F/D with the best F/D marked and the refused F/D
//   said with their reason; "Взять лучшее F/D" sets the focal choice to it
//   (an undoable edit of the focal length);
// - how to build the feed (FeedFigures.construction) and its cross-section
//   (drawing/feed_section.h), with "Сохранить чертеж…" (PDF, SVG or DXF by
//   the name's extension) and "Сохранить модель NEC…" (design/nec_deck.h,
//   the dipoles as built), both written whole or not at all
//   (whole_file.h) on a job thread, the outcome said under the buttons.
#pragma once

#include <QWidget>
#include <memory>
#include <variant>

#include "parcyl/design/measured_feed_table.h"
#include "parcyl/files/read_file.h"
#include "parcyl/project/design_document.h"
#include "whole_file.h"

class QChart;

namespace Ui {
class FeedTab;
}

namespace parcyl::workshop {

class PathChooser;

class FeedTab : public QWidget {
 public:
  explicit FeedTab(QWidget* parent = nullptr);
  ~FeedTab() override;

  void SetPathChooser(PathChooser* chooser) { chooser_ = chooser; }
  void SetDocument(project::DesignDocument& document);

 private:
  // A measured pattern's file as read on a job thread.
  struct ReadFeed {
    QString path;
    std::variant<design::MeasuredFeed, design::MeasuredFeedError, files::ReadFailure> read;
  };

  void ShowSettings();
  void EditFeed();
  void LoadMeasured();
  void ShowLoaded(ReadFeed&& read);
  void ShowEstimates();
  void ShowCurve(const project::FeedEstimates& estimates);
  void ShowConstruction(const project::Estimates& estimates);
  void TakeBestFocalRatio();
  void SaveDrawing();
  void SaveNec();
  void SetFeedStatus(const QString& text);
  void SetSaveStatus(const QString& text, bool is_error);
  // The document's estimates, when it has them.
  const project::Estimates* Estimates() const;

  std::unique_ptr<Ui::FeedTab> ui_;
  QChart* chart_ = nullptr;
  PathChooser* chooser_ = nullptr;
  project::DesignDocument* document_ = nullptr;
  project::BackgroundResult<ReadFeed> reading_;
  project::BackgroundResult<SavedFile> saving_;
};

}  // namespace parcyl::workshop
