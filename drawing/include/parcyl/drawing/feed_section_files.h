// The trough's cross-section with its feed (feed_section.h) as the bytes
// of its files, each made whole in memory for the one writer
// (parcyl/files/whole_file.h), like the rib template's (template_files.h).
//
//   const auto section = MakeFeedSection({{{1000, 2000, 1420, 350, 1e6 / 5600},
//                                          DefaultScreenFeed(WavelengthMm(1420)), 20.88}});
//   const auto& s = std::get<FeedSection>(section);
//   FeedSectionPdf(s, Paper::A4, QLocale(QLocale::Russian));  // QByteArray or why not
//   FeedSectionSvg(s, QLocale(QLocale::Russian));
//   FeedSectionDxf(s);
#pragma once

#include <QByteArray>
#include <QLocale>
#include <variant>

#include "parcyl/drawing/feed_section.h"
#include "parcyl/drawing/template_files.h"
#include "parcyl/drawing/template_pages.h"

namespace parcyl::drawing {

// One landscape page of `paper` with 10 mm margins: a title, the feed's
// construction in words (the dipoles' length, diameter, count, spacing and
// gap; the strip or the corner; the heights) and the section below them,
// at the largest scale 1:N of the series 1, 2, 2.5, 4, 5 × 10^k that fits,
// with the scale written under it. Numbers follow `locale`.
std::variant<QByteArray, RenderFailure> FeedSectionPdf(const FeedSection& section, Paper paper,
                                                       const QLocale& locale);

// One sheet at 1:1, width and height in mm and a viewBox in mm (the
// section's bounds; Y downwards: the sheet's (X, Y) is the model's
// (X + left, top − Y)). Groups by id: "reflector" (the profile), "axes"
// (the axis, the aperture plane, the focal line's cross), "feed" (the
// dipole as a circle, the conductors), "detail" (the enlarged feed and its
// caption, when there is one), "struts", "rays", "dimensions" (lines,
// arrowheads, and one <text> each).
QByteArray FeedSectionSvg(const FeedSection& section, const QLocale& locale);

// DXF in model millimetres ($INSUNITS 4): layers REFLECTOR (the profile,
// one LWPOLYLINE), AXES, FEED (the dipole as a CIRCLE of its true radius,
// the conductors as LWPOLYLINEs), FEED_DETAIL (the enlarged feed and its
// caption), STRUTS, RAYS and DIMENSIONS (LINEs and TEXT in plain ASCII:
// "b = 105.63 mm").
std::variant<QByteArray, RenderFailure> FeedSectionDxf(const FeedSection& section);

}  // namespace parcyl::drawing
