/*
 * Builds the impedance matrix for rooftop unknowns, each spanning two neighbouring segments: a
 * linear rise on one and a linear fall on the other. Each pair of segments gives a 2 × 2 table of
 * shape-weighted H0⁽²⁾ integrals; near pairs split off the logarithm as the constant-unknown code
 * does. An entry combines four tables through a tangent-dot term and a slope term over k².
 * RowMoments caches one row's tables for reuse across its columns, and RooftopTest projects a
 * given field onto one rooftop.
 */
#include "parcyl/design/fullwave_efie_te.h"

#include <cmath>
#include <numbers>

#include "parcyl/design/fullwave_efie.h"
#include "parcyl/design/hankel.h"
#include "segment_quadrature.h"
#include "symmetric_fill.h"

namespace parcyl::design {
namespace {

using Complex = std::complex<double>;
using detail::At;
using detail::Distance;
using detail::Shapes;

constexpr double kTwoOverPi = 2 / std::numbers::pi;

// Step 3, near: the smooth rest R and the logarithm apart.
PairMoments NearMoments(const Segment& p, const Segment& q, double k) {
  // out[a][b] = ∫_p ∫_q shape_a·shape_b·H0⁽²⁾. The smooth R part comes first, with the inner sum
  // over q done once per outer node for both q shapes.
  PairMoments out{};
  detail::ForSegmentNodes(p, [&](double offset, double weight) {
    const Point2 x = At(p, offset);
    std::array<Complex, 2> inner{};
    detail::ForNodesSplitAtFoot(x, q, [&](double offset_q, double weight_q) {
      const Complex h = weight_q * HankelWithoutLog(k * Distance(x, At(q, offset_q)));
      const std::array<double, 2> shape_q = Shapes(q, offset_q);
      inner[0] += shape_q[0] * h;
      inner[1] += shape_q[1] * h;
    });
    const std::array<double, 2> shape_p = Shapes(p, offset);
    for (int a = 0; a < 2; ++a) {
      for (int b = 0; b < 2; ++b) out[a][b] += weight * shape_p[a] * inner[b];
    }
  });
  // The log's inner integrals against both linear shapes are closed-form; the outer nodes grade
  // towards a shared end, and the result enters with −j(2/π).
  std::array<std::array<double, 2>, 2> logs{};
  detail::ForGradedNodes(p, q, [&](double offset, double weight) {
    const std::array<double, 2> inner = detail::LinearLogIntegrals(At(p, offset), q, k);
    const std::array<double, 2> shape_p = Shapes(p, offset);
    for (int a = 0; a < 2; ++a) {
      for (int b = 0; b < 2; ++b) logs[a][b] += weight * shape_p[a] * inner[b];
    }
  });
  for (int a = 0; a < 2; ++a) {
    for (int b = 0; b < 2; ++b) out[a][b] -= Complex(0, kTwoOverPi * logs[a][b]);
  }
  return out;
}

// Step 3, far: 3 × 3 points.
PairMoments FarMoments(const Segment& p, const Segment& q, double k) {
  PairMoments out{};
  for (std::size_t i = 0; i < detail::kThreeNodes.size(); ++i) {
    const double offset_p = p.length / 2 * detail::kThreeNodes[i];
    const Point2 x = At(p, offset_p);
    const std::array<double, 2> shape_p = Shapes(p, offset_p);
    for (std::size_t j = 0; j < detail::kThreeNodes.size(); ++j) {
      const double offset_q = q.length / 2 * detail::kThreeNodes[j];
      const std::array<double, 2> shape_q = Shapes(q, offset_q);
      const Complex h = detail::kThreeWeights[i] * detail::kThreeWeights[j] * Hankel0Second(k * Distance(x, At(q, offset_q)));
      for (int a = 0; a < 2; ++a) {
        for (int b = 0; b < 2; ++b) out[a][b] += shape_p[a] * shape_q[b] * h;
      }
    }
  }
  // The nodes lie on [−1, 1], so the Jacobian L_p·L_q/4 is applied once to all four moments.
  const double scale = p.length * q.length / 4;
  for (auto& row : out) {
    for (Complex& value : row) value *= scale;
  }
  return out;
}

// The two sides of a rooftop: its segment, the shape it takes there and
// its derivative along the contour.
struct Side {
  std::size_t segment;
  int shape;
  double slope;  // per mm
};

std::array<Side, 2> SidesOf(const std::vector<Segment>& mesh, const Rooftop& r) {
  // The rising side takes shape 1 and slope +1/L, the falling side shape 0 and −1/L; these indices
  // select the moment-table entries.
  return {Side{r.rising, 1, 1 / mesh[r.rising].length}, Side{r.falling, 0, -1 / mesh[r.falling].length}};
}

// Z_mn from the moments of its four pairs of segments.
template <typename Moments>
Complex EntryFromMoments(const std::vector<Segment>& mesh, const Rooftop& m, const Rooftop& n, double k,
                         Moments&& moments) {
  Complex sum = 0;
  const std::array<Side, 2> sides_m = SidesOf(mesh, m);
  const std::array<Side, 2> sides_n = SidesOf(mesh, n);
  for (int i = 0; i < 2; ++i) {
    const Side& sm = sides_m[static_cast<std::size_t>(i)];
    for (int j = 0; j < 2; ++j) {
      const Side& sn = sides_n[static_cast<std::size_t>(j)];
      // moments(i, q) is the table of m's side i (0 rising, 1 falling) against segment q, for both
      // the cache and the uncached entry.
      const PairMoments& K = moments(i, sn.segment);
      const Segment& p = mesh[sm.segment];
      const Segment& q = mesh[sn.segment];
      const double dot = p.tangent_x * q.tangent_x + p.tangent_y * q.tangent_y;
      const Complex total = K[0][0] + K[0][1] + K[1][0] + K[1][1];
      // The slope product is negative when one side rises and the other falls, e.g. −1/(L_p·L_q),
      // which flips the sign of that term.
      sum += dot * K[static_cast<std::size_t>(sm.shape)][static_cast<std::size_t>(sn.shape)] -
             (sm.slope * sn.slope / (k * k)) * total;
    }
  }
  return sum;
}

// A row's moments: for the row's two segments against every segment its
// columns need, each computed once (step 4). Rows come in increasing order.
class RowMoments {
 public:
  // Two slots per segment, one per side of the row's rooftop. StartRow must precede any lookup:
  // row_ also starts at kNone, so an earlier lookup would match every slot and return empty
  // moments.
  RowMoments(const std::vector<Segment>& mesh, double k)
      : mesh_(mesh), k_(k), moments_(2 * mesh.size()), row_of_(2 * mesh.size(), kNone) {}

  void StartRow(std::size_t row, const std::array<std::size_t, 2>& segments) {
    row_ = row;
    segments_ = segments;
  }

  // slot = side·N + q. A slot filled for another row is recomputed, so each change of row discards
  // the cache; a segment shared by neighbouring column rooftops is computed once per row.
  const PairMoments& operator()(int side, std::size_t q) {
    const std::size_t slot = static_cast<std::size_t>(side) * mesh_.size() + q;
    if (row_of_[slot] != row_) {
      moments_[slot] = SegmentPairMoments(mesh_[segments_[static_cast<std::size_t>(side)]], mesh_[q], k_);
      row_of_[slot] = row_;
    }
    return moments_[slot];
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  const std::vector<Segment>& mesh_;
  double k_;
  std::vector<PairMoments> moments_;
  std::vector<std::size_t> row_of_;
  std::size_t row_ = kNone;
  std::array<std::size_t, 2> segments_{};
};

}  // namespace

PairMoments SegmentPairMoments(const Segment& p, const Segment& q, double k) {
  const double longer = std::max(p.length, q.length);
  // No self case: a segment against itself is at distance 0 and takes the near path, which splits
  // at the foot and grades its nodes.
  if (Distance(p.centre, q.centre) < kNearInSegments * longer) return NearMoments(p, q, k);
  return FarMoments(p, q, k);
}

std::vector<Rooftop> RooftopBasis(const std::vector<Polyline>& conductors,
                                  const std::vector<std::size_t>& segment_counts) {
  std::vector<Rooftop> basis;
  std::size_t first = 0;
  for (std::size_t c = 0; c < conductors.size() && c < segment_counts.size(); ++c) {
    const std::size_t count = segment_counts[c];
    // Rooftop i spans segments first+i (rising) and first+i+1 (falling). An open conductor of 4
    // segments gets 3 rooftops; a closed one gets a fourth across its last and first segments.
    for (std::size_t i = 0; i + 1 < count; ++i) basis.push_back({first + i, first + i + 1});
    if (conductors[c].closed && count > 1) basis.push_back({first + count - 1, first});
    first += count;
  }
  return basis;
}

Complex RooftopImpedanceEntry(const std::vector<Segment>& mesh, const Rooftop& m, const Rooftop& n, double k) {
  const std::array<std::size_t, 2> rows{m.rising, m.falling};
  return EntryFromMoments(mesh, m, n, k, [&](int side, std::size_t q) {
    // The same entry the fill produces, but every table is computed afresh.
    return SegmentPairMoments(mesh[rows[static_cast<std::size_t>(side)]], mesh[q], k);
  });
}

Complex RooftopTest(const std::vector<Segment>& mesh, const Rooftop& rooftop,
                    const std::function<std::array<Complex, 2>(Point2)>& field, std::optional<Point2> singular_at) {
  Complex sum = 0;
  for (const auto& side : {std::pair{rooftop.rising, 1}, std::pair{rooftop.falling, 0}}) {
    const Segment& s = mesh[side.first];
    const auto shape = static_cast<std::size_t>(side.second);  // a plain local: lambdas may not capture bindings
    // Panels no longer than half the distance to the singular point.
    int panels = 1;
    // The nearest point is the foot clamped to the segment, and panels = ⌈2L/d⌉, at most 256. For
    // example, L = 10 mm and d = 1 mm give 20 panels of 0.5 mm; d = 0 hits the cap.
    if (singular_at) {
      const double along = std::clamp(detail::AlongFromStart(*singular_at, s), 0.0, s.length);
      const double distance =
          Distance(*singular_at, {s.start.x + along * s.tangent_x, s.start.y + along * s.tangent_y});
      panels = static_cast<int>(std::clamp(std::ceil(2 * s.length / std::max(distance, 1e-300)), 1.0, 256.0));
    }
    for (int panel = 0; panel < panels; ++panel) {
      const double from = s.length * panel / panels;
      const double to = s.length * (panel + 1) / panels;
      detail::ForPanelNodes(s, from, to, [&](double offset, double weight) {
        const std::array<Complex, 2> e = field(At(s, offset));
        const double tangential_shape = Shapes(s, offset)[shape];
        // Only the field's component along the segment enters, weighted by that side's shape.
        sum += weight * tangential_shape * (e[0] * s.tangent_x + e[1] * s.tangent_y);
      });
    }
  }
  return sum;
}

std::optional<std::vector<Complex>> FillRooftopMatrix(const std::vector<Segment>& mesh,
                                                      const std::vector<Rooftop>& basis, double k, int threads,
                                                      std::stop_token stop,
                                                      const std::function<void(double)>& rows_done) {
  return detail::FillSymmetric(
      basis.size(),
      [&] {
        // The cache is an init-capture, so each entry function the factory returns has its own
        // RowMoments; mutable lets it update.
        return [&, cache = RowMoments(mesh, k)](std::size_t m, std::size_t n) mutable {
          cache.StartRow(m, {basis[m].rising, basis[m].falling});
          return EntryFromMoments(mesh, basis[m], basis[n], k, cache);
        };
      },
      threads, std::move(stop), rows_done);
}

std::optional<std::vector<Complex>> FillMirroredRooftopMatrix(
    const std::vector<Segment>& mesh, const std::vector<Rooftop>& basis, const std::vector<std::size_t>& unknowns,
    const std::vector<std::size_t>& mirror, double k, int threads, std::stop_token stop,
    const std::function<void(double)>& rows_done) {
  return detail::FillSymmetric(
      unknowns.size(),
      [&] {
        return [&, cache = RowMoments(mesh, k)](std::size_t m, std::size_t n) mutable {
          const std::size_t row = unknowns[m];
          const std::size_t column = unknowns[n];
          // The row is keyed by its basis index, so the direct and mirror columns of one entry
          // share the row's cache.
          cache.StartRow(row, {basis[row].rising, basis[row].falling});
          Complex value = EntryFromMoments(mesh, basis[row], basis[column], k, cache);
          if (mirror[column] != column) value += EntryFromMoments(mesh, basis[row], basis[mirror[column]], k, cache);
          // As in the constant-unknown fill, the image column is added and rows with an image are
          // doubled, which keeps the reduced matrix symmetric.
          return mirror[row] != row ? 2.0 * value : value;  // w_m (fullwave_efie.h)
        };
      },
      threads, std::move(stop), rows_done);
}

}  // namespace parcyl::design
