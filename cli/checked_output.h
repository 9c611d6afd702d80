// Standard output and standard error with every write checked, the way a
// careful command-line tool does it: output that could not be written is an
// error of the program, never a silent success.
//
//   parcyl::cli::StandardStreams streams;
//   streams.out.WriteLine("Фокусное расстояние         F =  363 мм");
//   return streams.Finish(kCompleted);
//
// Finish flushes and closes both streams. If any write, the flush or the
// close failed, it prints "parcyl-calc: write error: No space left on
// device" (the reason of the first failure) on standard error and returns
// 1; otherwise the status it was given. So `parcyl-calc 1000 2000 1296 >
// /dev/full` and the same with a closed standard output (`>&-`) exit 1.
//
// A stream whose descriptor was closed before the program started is
// treated as refusing every write (EBADF), and it is not closed again: its
// descriptor number may have been handed to a file that is opened later.
#pragma once

#include <cstdio>
#include <string_view>

namespace parcyl::cli {

class CheckedStream {
 public:
  explicit CheckedStream(std::FILE* file);

  CheckedStream(const CheckedStream&) = delete;
  CheckedStream& operator=(const CheckedStream&) = delete;

  // The whole text, or the failure is kept; after a failure nothing more is
  // written.
  void Write(std::string_view text);
  void WriteLine(std::string_view text);
  void Flush();
  // Flushes and closes; later writes fail.
  void Close();

  bool Failed() const { return error_ != 0; }
  // The errno of the first failure, 0 if none.
  int Error() const { return error_; }
  // Whether the stream is a terminal, where a text must not carry control
  // characters that the terminal would act on.
  bool IsTerminal() const { return terminal_; }

 private:
  void Fail(int error);

  std::FILE* file_;
  int error_ = 0;
  bool closed_ = false;
  bool terminal_ = false;
};

// The program's standard output and standard error.
struct StandardStreams {
  StandardStreams();

  CheckedStream out;
  CheckedStream err;

  // Closes standard output, then standard error, and returns the program's
  // exit status: 1 with "parcyl-calc: write error: <reason>" on standard
  // error if any output was lost, otherwise `status`.
  int Finish(int status);
};

// "parcyl-calc: write error: <reason>" for an errno value.
void ReportWriteError(std::FILE* err, int error);

}  // namespace parcyl::cli
