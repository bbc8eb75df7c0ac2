#pragma once
// The table of field kinds (common/shipped_template_fields.h) held against what the writers put
// into the shipped templates' fields, both ways, over everything a set of reports wrote: a
// number's field always holds a finite number (a run of "─" where the value does not apply, or a
// form declared for it), a working's field a working of numbers; and a field the table calls a
// text's that holds a number, or a working of numbers, in every report is a number's or a
// working's field the viewer would print whatever it held. The reports of the whole-chain
// sections and the eccentric load pages the front end writes are held by the same rule.
#include "common/print_writer.h"
#include "common/shipped_template_fields.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace qvt::report_testing {

class FieldKindAgreement {
 public:
  // One value (UTF-8, as the viewer shows it) written into field `number` of the shipped
  // template `shipped`; `where` names it in a fault. Returns the fault of a value the table
  // does not let stand there, "" when it stands.
  std::string take(const std::string& shipped, int number, const std::string& text,
                   const std::string& where) {
    if (text.find_first_not_of(' ') == std::string::npos) return {};
    const std::string field = shipped + " field " + std::to_string(number);
    switch (shipped_field_kind(shipped, number)) {
      case ShippedFieldKind::number: {
        ++numbers_;
        const auto forms = shipped_field_forms(shipped, number);
        std::string bare = text.rfind(kNarrowMark, 0) == 0 ? text.substr(kNarrowMark.size()) : text;
        bare.erase(0, bare.find_first_not_of(' '));
        bare.erase(bare.find_last_not_of(' ') + 1);
        if (print_value_reads_as_number(text) || std::find(forms.begin(), forms.end(), bare) != forms.end())
          return {};
        return where + " is a number's field";
      }
      case ShippedFieldKind::working:
        ++workings_;
        return print_working_reads_as_numbers(text) ? std::string() : where + " is a working's field";
      case ShippedFieldKind::text: {
        ++texts_;
        const bool digits = text.find_first_of("0123456789") != std::string::npos;
        // A number, not a run of marks that says it does not apply.
        const bool number = print_value_reads_as_number(text) && digits;
        auto [it, added] = text_fields_.emplace(field, where);
        if (!number) it->second.clear();
        // A working of numbers: its operands would print whatever they held (a note alone in
        // brackets is none).
        const bool working = !number && digits && print_working_reads_as_numbers(text) &&
                             text.find_first_not_of(' ') != text.find("（");
        auto [w, w_added] = working_fields_.emplace(field, where);
        if (!working) w->second.clear();
        return {};
      }
      case ShippedFieldKind::none:
        break;
    }
    return where + " is no field of the table";
  }

  // After every value: each text's field that held a number in every report, and each that held
  // a working of numbers in every report but those listed (a field that holds a working or a
  // sentence by the case), as faults.
  std::vector<std::string> texts_of_another_kind(const std::set<std::string>& working_or_sentence = {}) const {
    std::vector<std::string> faults;
    for (const auto& [field, number] : text_fields_)
      if (!number.empty())
        faults.push_back(field + " holds a number in every report (" + number +
                         "): the table of kinds calls it a text's");
    for (const auto& [field, working] : working_fields_)
      if (!working.empty() && !working_or_sentence.count(field))
        faults.push_back(field + " holds a working of numbers in every report (" + working +
                         "): the table of kinds calls it a text's");
    return faults;
  }

  int numbers() const { return numbers_; }
  int texts() const { return texts_; }
  int workings() const { return workings_; }

 private:
  int numbers_ = 0, texts_ = 0, workings_ = 0;
  // Each text's field, with a value written there while every value so far was a number; and
  // the same for a working of numbers.
  std::map<std::string, std::string> text_fields_, working_fields_;
};

}  // namespace qvt::report_testing
