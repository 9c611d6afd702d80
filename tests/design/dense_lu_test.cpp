// The solver's blocked, threaded LU against Eigen's PartialPivLU (an
// independent factorisation of the same algorithm family): the solutions
// of random systems of sizes around the panel's width and beyond, on one
// and on three threads, and the worked example of dense_lu.h.
#include "parcyl/design/dense_lu.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>

namespace parcyl::design {
namespace {

TEST(DenseLu, TheWorkedExample) {
  const auto lu = DenseLu::Factor({4, 2, 1, 3}, 2, 1, {});
  ASSERT_TRUE(lu);
  const auto x = lu->Solve({1, 2});
  EXPECT_NEAR(x[0].real(), 0.1, 1e-15);
  EXPECT_NEAR(x[1].real(), 0.6, 1e-15);
}

TEST(DenseLu, SolvesAsEigensPartialPivLuDoes) {
  // 1, below a panel, one panel exactly, a panel and one, several panels
  // with a ragged last one.
  for (const Eigen::Index n : {1, 7, 64, 65, 300}) {
    std::srand(static_cast<unsigned>(n));
    const Eigen::MatrixXcd z = Eigen::MatrixXcd::Random(n, n);
    const Eigen::VectorXcd right = Eigen::VectorXcd::Random(n);
    const Eigen::VectorXcd expected = z.partialPivLu().solve(right);
    for (const int threads : {1, 3}) {
      const auto lu = DenseLu::Factor(std::vector<std::complex<double>>(z.data(), z.data() + n * n),
                                      static_cast<std::size_t>(n), threads, {});
      ASSERT_TRUE(lu) << n;
      const auto x = lu->Solve(std::vector<std::complex<double>>(right.data(), right.data() + n));
      const Eigen::Map<const Eigen::VectorXcd> solution(x.data(), n);
      EXPECT_LT((solution - expected).norm() / expected.norm(), 1e-11) << n << " on " << threads;
      EXPECT_LT((z * solution - right).norm() / right.norm(), 1e-12) << n << " on " << threads;
    }
  }
}

TEST(DenseLu, ASingularMatrixOrAStopGivesNothing) {
  EXPECT_FALSE(DenseLu::Factor({1, 2, 2, 4}, 2, 1, {}));  // rank 1: the second pivot is 0
  std::stop_source stop;
  stop.request_stop();
  EXPECT_FALSE(DenseLu::Factor({4, 2, 1, 3}, 2, 1, stop.get_token()));
}

}  // namespace
}  // namespace parcyl::design
