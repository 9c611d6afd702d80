#include "parcyl/calc/calculation.h"

#include <bit>
#include <cstdint>

#include "parcyl/calc/result_texts.h"
#include "parcyl/number/checked_ext.h"
#include "parcyl/number/errors.h"
#include "parcyl/number/fpu_env.h"
#include "parcyl/number/math_functions.h"
#include "parcyl/number/number_from_text.h"

namespace parcyl {
namespace {

// F is formed by multiplying with the extended value nearest 1/1100, not by
// dividing by 1100: the two differ in the last bit for many apertures.
constexpr Extended kOneOver1100 = ExtendedFromParts(0xEE500EE500EE500F, -74);
// The extended value nearest 0.1, not the double.
constexpr Extended kOneTenth = ExtendedFromParts(0xCCCCCCCCCCCCCCCD, -67);
// One unit in the last place above the double nearest 8.164: with 10000,
// 1000 and 4500 it makes the floored directivity 18369, not 18368.
constexpr double kDirectivityFactor = std::bit_cast<double>(std::uint64_t{0x402053F7CED91688});

// The run's steps; an error leaves by an exception, with `result` holding
// what was computed until then.
void RunSteps(const CalculationInputs& inputs, CalculationView& view, CalculationResult& result) {
  // 1. Only the empty text fails here; blanks fail later, in conversion.
  if (inputs.aperture.empty() || inputs.width.empty() || inputs.frequency.empty()) {
    view.ShowPrompt(kEmptyFieldPrompt);
    result.outcome = RunOutcome::kPrompted;
    return;
  }
  const MathErrorReport report = [&view](std::string_view text) { view.ShowMathError(text); };
  CalculationResult& r = result;

  // 2. The conversions are interleaved with the formulas, so an arithmetic
  //    fault in an earlier formula is reported before a bad later text.
  r.aperture = StoreDouble(NumberFromText(inputs.aperture));
  r.reached = RunStage::kAperture;
  r.focal_length = StoreDouble(Ext(r.aperture) * Ext(400) * Ext(kOneOver1100));
  r.reached = RunStage::kFocalLength;
  // The depth uses the stored focal length, not 11D/64: for D = 5696 it is 978.
  const Ext aperture_squared = Pow2(r.aperture, report);
  // The square may be a substitute (+inf after the overflow box).
  r.depth = StoreDouble(QuotientWithSubstitute(aperture_squared, Ext(16) * Ext(r.focal_length)));
  r.reached = RunStage::kDepth;
  r.width = StoreDouble(NumberFromText(inputs.width));
  r.reached = RunStage::kWidth;
  r.area = StoreDouble((Ext(kOneTenth) * Ext(r.aperture)) * (Ext(kOneTenth) * Ext(r.width)));
  r.reached = RunStage::kArea;
  // The frequency stays extended: it is never rounded to a double.
  const Extended frequency = NumberFromText(inputs.frequency);
  r.frequency = static_cast<double>(frequency);
  r.reached = RunStage::kFrequency;
  r.wavelength = StoreDouble(Ext(30000) / Ext(frequency));
  r.reached = RunStage::kWavelength;
  const Ext scaled_area = Ext(kDirectivityFactor) * Ext(r.area);
  r.directivity = StoreDouble(QuotientWithSubstitute(scaled_area, Ext(Pow2(r.wavelength, report))));
  r.reached = RunStage::kDirectivity;
  r.decibels = StoreDouble(ProductWithSubstitute(Ext(Log10(r.directivity, report)), Ext(10)));
  r.reached = RunStage::kDecibels;

  // 3. The value labels, each text built and set before the next.
  using namespace result_text;
  view.SetLabel(ResultLabel::kLabel3, std::string(kValuesHeading));
  view.SetLabel(ResultLabel::kLabel4, ApertureText(r.aperture));
  view.SetLabel(ResultLabel::kLabel5, FlooredValueText(kFocalLengthPrefix, r.focal_length, kMillimetres));
  view.SetLabel(ResultLabel::kLabel6, FlooredValueText(kDepthPrefix, r.depth, kMillimetres));
  view.SetLabel(ResultLabel::kLabel9, FlooredValueText(kWavelengthPrefix, r.wavelength, kCentimetres));
  view.SetLabel(ResultLabel::kLabel10, FlooredValueText(kAreaPrefix, r.area, kSquareCentimetres));
  view.SetLabel(ResultLabel::kLabel11, DirectivityText(r.directivity, r.decibels));
  r.reached = RunStage::kValueLabels;

  // 4. The profile y^2 = 4Fx; each argument is rounded to a double first,
  //    and may overflow there after the value labels are already written.
  for (int i = 0; i < kProfilePoints; ++i) {
    const double argument = StoreDouble(Ext(4) * Ext(r.focal_length) * Ext(kProfileAbscissas[i]));
    r.ordinates[i] = StoreDouble(Sqrt(argument, report));
  }
  std::string ordinate_row = OrdinateRowText(r.ordinates);
  view.SetLabel(ResultLabel::kLabel15, std::string(kTableHeading));
  view.SetLabel(ResultLabel::kLabel12, std::string(kPointNumbersRow));
  view.SetLabel(ResultLabel::kLabel13, std::string(kAbscissaRow));
  view.SetLabel(ResultLabel::kLabel14, std::move(ordinate_row));
  view.SetLabel(ResultLabel::kLabel16, std::string(kFootnote));
  r.reached = RunStage::kTable;
  r.outcome = RunOutcome::kCompleted;
}

}  // namespace

CalculationResult RunCalculation(const CalculationInputs& inputs, CalculationView& view) {
  CalculationResult result;
  std::string error_text;
  {
    // The caller's floating-point settings are back, and the flags clear,
    // before the error dialog opens.
    const FpuScope fpu;
    try {
      RunSteps(inputs, view, result);
    } catch (const EConvertError& error) {
      result.outcome = RunOutcome::kConvertError;
      error_text = ErrorDialogText(error.Message());
    } catch (const EMathError& error) {
      result.outcome = RunOutcome::kMathError;
      error_text = ErrorDialogText(error.Message());
    }
  }
  if (result.outcome == RunOutcome::kConvertError || result.outcome == RunOutcome::kMathError) {
    view.ShowError(error_text);
  }
  return result;
}

}  // namespace parcyl
