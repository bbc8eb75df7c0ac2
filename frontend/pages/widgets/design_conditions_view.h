/*
 * Declares the widget class for the design-conditions page. It keeps one pointer to each control
 * it builds, so the public accessors can hand those controls to callers, which can then drive or
 * inspect them directly. The private build members create the tabs and the frames and layouts
 * inside them, each with the given tab as parent. refresh is the single path that copies the
 * presenter's state back into the controls. eventFilter, hover_ and watch_hover track the mouse
 * pointer over frames, options and check boxes.
 */
#pragma once
// The widget of the design-conditions category: three inner tabs with the controls of the page,
// bound to its presenter. User edits and clicks go to the presenter; after each event the
// controls are refreshed from the presenter's state with their signals blocked.
#include "frontend/pages/design_conditions_page.h"

#include <QHash>
#include <QWidget>

#include <map>
#include <utility>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace qvt::widgets {
class TextBoxFocus;
}

namespace qvt::pages {

class DesignConditionsView : public QWidget {
 public:
  DesignConditionsView(DesignConditionsPage& page, QWidget* parent = nullptr);
  ~DesignConditionsView() override;

  // Shows the presenter's state.
  void refresh();

  QTabWidget* inner_tabs() const { return tabs_; }
  // std::array::at checks j against the three frames and throws std::out_of_range for anything
  // outside 0 to 2.
  QWidget* inner_frame(int j) const { return inner_frames_.at(j); }
  QLineEdit* txt(BoxId id) const;
  // The PatternChoice value is cast to an int and used to index the four pattern buttons, so it
  // must be between 0 and 3 or at throws.
  QRadioButton* pattern_button(PatternChoice p) const {
    return pattern_buttons_.at(static_cast<int>(p));
  }
  // Only 0 and 1 are valid for formula: there are two normal-clay buttons, and any other value
  // makes at throw.
  QRadioButton* normal_clay_formula_button(int formula) const {
    return normal_clay_buttons_.at(formula);
  }
  // option must be below kSeismicOptionCount, the size of seismic_options_.
  QRadioButton* seismic_option(int option) const { return seismic_options_.at(option); }
  QCheckBox* seismic_check() const { return seismic_check_; }
  QCheckBox* liquefied_vertical_ignored() const { return liquefied_ignored_; }
  QCheckBox* unconditionally_ignored() const { return unconditionally_ignored_; }
  // which picks one of the two clay-comparison check boxes, so it must be 0 or 1.
  QCheckBox* clay_comparison(int which) const { return clay_comparison_.at(which); }
  QCheckBox* top_surcharge_considered() const { return top_surcharge_; }
  QLabel* unconditional_open_bracket() const { return open_bracket_; }
  QLabel* unconditional_close_bracket() const { return close_bracket_; }
  QGroupBox* allowable_stresses_frame() const { return allowable_stresses_frame_; }
  // frame must be below kHintFrameCount.
  QGroupBox* hint_frame(int frame) const { return hint_frames_.at(frame); }
  QLabel* seismic_picture() const { return seismic_picture_; }

 protected:
  // The view installs itself as a filter on the controls it watches, so their events reach this
  // method before the controls handle them.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* build_basic_tab();
  QLayout* build_job_row(QWidget* tab);
  QGroupBox* build_pattern_frame(QWidget* tab);
  QGroupBox* build_allowable_stresses_frame(QWidget* tab);
  QGroupBox* build_normal_clay_frame(QWidget* tab);
  QGroupBox* build_safety_factor_frame(QWidget* tab);
  QLayout* build_water_levels(QWidget* tab);
  QGroupBox* build_seismic_liquefaction_frame(QWidget* tab);
  QWidget* build_seismic_tab();
  QWidget* build_forces_tab();
  // width is handed over at creation, so each box is sized when it is made rather than later by
  // its layout.
  QLineEdit* make_box(BoxId id, QWidget* parent, int width);
  QRadioButton* make_option(const char* name, int id, const QString& caption, QButtonGroup* group,
                            QWidget* parent);
  void box_edited(BoxId id, const QString& text);
  void show_box(BoxId id, const TextBox& b);

  DesignConditionsPage& page_;
  QTabWidget* tabs_ = nullptr;
  std::array<QWidget*, 3> inner_frames_{};
  // The keys are plain pairs of ints, and std::map orders them by the first value, then by the
  // second.
  std::map<std::pair<int, int>, QLineEdit*> boxes_;
  std::array<QRadioButton*, 4> pattern_buttons_{};
  std::array<QRadioButton*, 2> normal_clay_buttons_{};
  std::array<QRadioButton*, kSeismicOptionCount> seismic_options_{};
  QButtonGroup* pattern_group_ = nullptr;
  QButtonGroup* normal_clay_group_ = nullptr;
  // The seismic options are spread over five button groups, so each group keeps its own options
  // exclusive independently of the others.
  std::array<QButtonGroup*, 5> seismic_groups_{};
  QCheckBox* seismic_check_ = nullptr;
  QCheckBox* liquefied_ignored_ = nullptr;
  QCheckBox* unconditionally_ignored_ = nullptr;
  std::array<QCheckBox*, 2> clay_comparison_{};
  QCheckBox* top_surcharge_ = nullptr;
  QLabel* open_bracket_ = nullptr;
  QLabel* close_bracket_ = nullptr;
  QGroupBox* allowable_stresses_frame_ = nullptr;
  QLabel* allowable_shear_caption_ = nullptr;
  QLabel* design_strength_caption_ = nullptr;
  QLabel* design_strength_note_ = nullptr;
  std::array<QGroupBox*, kHintFrameCount> hint_frames_{};
  QLabel* seismic_picture_ = nullptr;
  // Starts at -1, a value that no array index can take.
  int shown_picture_ = -1;
  // Mouse moves: what each watched control is (0 frame, 1 option, 2 check box) and its index.
  QHash<QObject*, std::pair<int, int>> hover_;
  // kind and index follow the encoding described in the comment on hover_.
  void watch_hover(QWidget* w, int kind, int index);
  std::vector<widgets::TextBoxFocus*> focus_watchers_;
};

}  // namespace qvt::pages
