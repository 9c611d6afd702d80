// The solver's LU (LAPACK's zgetrf and zgetrs through dense_lu.h) against
// Eigen's PartialPivLU, an independent implementation: the solutions of
// random systems from 1 unknown to beyond LAPACK's block width, on one and
// on three threads; the worked example of dense_lu.h; and the failures.
#include "parcyl/design/dense_lu.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>

namespace parcyl::design {
namespace {

using Complex = std::complex<double>;

TEST(DenseLu, TheWorkedExample) {
  const auto lu = DenseLu::Factor({4, 2, 1, 3}, 2, 1, {});
  ASSERT_TRUE(std::holds_alternative<DenseLu>(lu));
  const auto x = std::get<DenseLu>(lu).Solve({1, 2});
  ASSERT_TRUE(x);
  EXPECT_NEAR((*x)[0].real(), 0.1, 1e-15);
  EXPECT_NEAR((*x)[1].real(), 0.6, 1e-15);
  EXPECT_EQ((*x)[0].imag(), 0);
}

TEST(DenseLu, SolvesAsEigensPartialPivLuDoes) {
  // 1, small, around a block width (LAPACK's is 64 or so), several blocks
  // with a ragged last one.
  for (const Eigen::Index n : {1, 7, 64, 65, 300}) {
    std::srand(static_cast<unsigned>(n));
    const Eigen::MatrixXcd z = Eigen::MatrixXcd::Random(n, n);
    const Eigen::VectorXcd right = Eigen::VectorXcd::Random(n);
    const Eigen::VectorXcd expected = z.partialPivLu().solve(right);
    for (const int threads : {1, 3}) {
      const auto lu = DenseLu::Factor(std::vector<Complex>(z.data(), z.data() + n * n), static_cast<std::size_t>(n),
                                      threads, {});
      ASSERT_TRUE(std::holds_alternative<DenseLu>(lu)) << n;
      const auto x = std::get<DenseLu>(lu).Solve(std::vector<Complex>(right.data(), right.data() + n));
      ASSERT_TRUE(x) << n;
      const Eigen::Map<const Eigen::VectorXcd> solution(x->data(), n);
      EXPECT_LT((solution - expected).norm() / expected.norm(), 1e-11) << n << " on " << threads;
      EXPECT_LT((z * solution - right).norm() / right.norm(), 1e-12) << n << " on " << threads;
    }
  }
}

TEST(DenseLu, ASingularMatrixIsSaidSoNeverSolvedIntoNaN) {
  struct Case {
    const char* name;
    std::vector<Complex> matrix;
    std::size_t size;
  };
  const Case cases[] = {
      {"zero 1 × 1", {0}, 1},
      {"rank 1: the second pivot is 0", {1, 2, 2, 4}, 2},
      {"a zero column", {1, 2, 3, 0, 0, 0, 4, 5, 6}, 3},
  };
  for (const Case& c : cases) {
    const auto lu = DenseLu::Factor(c.matrix, c.size, 1, {});
    ASSERT_TRUE(std::holds_alternative<DenseLuFailure>(lu)) << c.name;
    EXPECT_EQ(std::get<DenseLuFailure>(lu), DenseLuFailure::kSingular) << c.name;
  }
}

TEST(DenseLu, AStopOrAWrongSizeGivesNoFactors) {
  std::stop_source stop;
  stop.request_stop();
  const auto stopped = DenseLu::Factor({4, 2, 1, 3}, 2, 1, stop.get_token());
  ASSERT_TRUE(std::holds_alternative<DenseLuFailure>(stopped));
  EXPECT_EQ(std::get<DenseLuFailure>(stopped), DenseLuFailure::kStopped);

  const auto short_matrix = DenseLu::Factor({4, 2, 1}, 2, 1, {});
  ASSERT_TRUE(std::holds_alternative<DenseLuFailure>(short_matrix));
  EXPECT_EQ(std::get<DenseLuFailure>(short_matrix), DenseLuFailure::kRefused);

  const auto no_threads = DenseLu::Factor({4, 2, 1, 3}, 2, 0, {});
  ASSERT_TRUE(std::holds_alternative<DenseLuFailure>(no_threads));
  EXPECT_EQ(std::get<DenseLuFailure>(no_threads), DenseLuFailure::kRefused);

  const auto lu = DenseLu::Factor({4, 2, 1, 3}, 2, 1, {});
  ASSERT_TRUE(std::holds_alternative<DenseLu>(lu));
  EXPECT_FALSE(std::get<DenseLu>(lu).Solve({1, 2, 3}));  // a right side of the wrong length
}

}  // namespace
}  // namespace parcyl::design
