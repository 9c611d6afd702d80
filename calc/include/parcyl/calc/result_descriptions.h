// What each result of a run means: its label, symbol, formula and unit, in
// English for parcyl-calc --help and its manual page, and in Russian for the
// window's help page. The one table they are all written from: the manual
// page and the help page are generated from it at build time.
//
//   {Label5, "F", "focal length", "4D/11", "mm",
//    "Фокусное расстояние F", "F = 4D / 11 (D × 400 / 1100)", "мм"}
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "parcyl/calc/result_labels.h"

namespace parcyl {

struct ResultDescription {
  ResultLabel label;
  std::string_view symbol;   // "" for headings and fixed rows
  std::string_view meaning;  // English
  std::string_view formula;  // English notation, "" where there is none
  std::string_view unit;     // English, "" where there is none
  // The help page's row; a row without a Russian name is not a figure and
  // is left out of the page's table.
  std::string_view russian_name;
  std::string_view russian_formula;
  std::string_view russian_unit;
};

// In the order the window writes the labels; Label11 carries two figures.
inline constexpr std::array<ResultDescription, 13> kResultDescriptions = {{
    {ResultLabel::kLabel3, "", "heading", "", "", "", "", ""},
    {ResultLabel::kLabel4, "D", "aperture as typed", "", "mm",
     "Размер раскрыва антенны D", "введенное значение", "мм"},
    {ResultLabel::kLabel5, "F", "focal length", "4D/11", "mm",
     "Фокусное расстояние F", "F = 4D / 11 (D × 400 / 1100)", "мм"},
    {ResultLabel::kLabel6, "H", "depth of the reflector", "D^2/(16F)", "mm",
     "Глубина рефлектора H", "H = D² / (16F)", "мм"},
    {ResultLabel::kLabel9, "L", "wavelength", "30000/f", "cm",
     "Длина рабочей волны L", "L = 30000 / f", "см"},
    {ResultLabel::kLabel10, "S", "area of the sheet", "(0.1D)(0.1W)", "sq. cm",
     "Площадь полотна антенны S", "S = (0,1D) × (0,1W)", "кв. см"},
    {ResultLabel::kLabel11, "G", "directivity", "8.164 S/L^2", "as a ratio",
     "К.н.д антенны G", "G = 8,164 · S / L²", "раз"},
    {ResultLabel::kLabel11, "", "in decibels", "10 log10 G", "dB",
     "К.н.д антенны в децибелах", "10 · lg G", "децибел"},
    {ResultLabel::kLabel15, "", "heading of the profile table", "", "", "", "", ""},
    {ResultLabel::kLabel12, "", "point numbers 1..12", "", "", "", "", ""},
    {ResultLabel::kLabel13, "X", "abscissas along the axis from the vertex:", "2 5 10 ... 600", "mm", "", "", ""},
    {ResultLabel::kLabel14, "Y", "ordinates at those X of the parabola", "y^2 = 4Fx", "mm", "", "", ""},
    {ResultLabel::kLabel16, "", "footnote: all sizes in millimetres", "", "", "", "", ""},
}};

// "focal length 4D/11, mm": meaning, formula and unit as one phrase.
std::string DescriptionPhrase(const ResultDescription& description);

}  // namespace parcyl
