/*
 * Reads the --project design file for a subcommand and words each way reading it can fail as one
 * message naming the file. ReadProjectOption returns no file when the option is absent, the file
 * once it has been read, or the message. FallbackSettings then supplies the file's settings, or a
 * new design's defaults, for options not given.
 */
#include "subcommands/project_option.h"

namespace parcyl::cli {

std::string DesignFileProblemText(const std::string& path, const project::DesignFileProblem& problem) {
  using Kind = project::DesignFileProblem::Kind;
  const std::string file = "the design file '" + path + "'";
  switch (problem.kind) {
    case Kind::kCannotRead:
      return "cannot read " + file + ": " + problem.detail;
    case Kind::kTooLarge:
      // Shifting right by 20 gives the cap in whole MiB, rounded down.
      return file + " is larger than " + std::to_string(project::kMaxDesignFileBytes >> 20) +
             " MiB, the most a design file may be";
    case Kind::kNotJson:
      return file + " is not JSON: " + problem.detail + " at byte " + std::to_string(problem.offset);
    case Kind::kNotADesign:
      return "'" + path + "' is not a design file: it has no \"format\": \"parcyl-design\"";
    case Kind::kNoVersion:
      return file + " has no version, a whole number from 1";
    case Kind::kNewerVersion:
      // A positive version is printed. Otherwise the text says only "a newer version".
      return file + " is of " +
             (problem.version > 0 ? "version " + std::to_string(problem.version) : std::string("a newer version")) +
             "; this parcyl-calc reads versions up to " + std::to_string(project::kDesignFileVersion);
    case Kind::kBadValue:
      // This shares InDesignFile's prefix with the file's refused values in reflector_values.
      return InDesignFile(path, problem.key + " holds no usable value");
  }
  return file + " cannot be read";
}

std::string InDesignFile(const std::string& path, const std::string& what) {
  return "the design file '" + path + "': " + what;
}

std::variant<std::optional<ProjectFile>, std::string> ReadProjectOption(const SubcommandArguments& arguments,
                                                                        RunNeeded needed) {
  const auto path = arguments.Option(kProjectOption.name);
  if (!path) return std::optional<ProjectFile>();
  auto read = project::ReadDesignFile(*path);
  if (const auto* problem = std::get_if<project::DesignFileProblem>(&read)) {
    return DesignFileProblemText(*path, *problem);
  }
  auto& file = std::get<project::DesignFile>(read);
  // With RunNeeded::kNo, a file without a run still comes back, for subcommands that use only its
  // settings.
  if (needed == RunNeeded::kYes && !file.has_run) {
    return "the design file '" + *path +
           "' holds no run of D W f yet; give one to parcyl-calc project, or run it in the window and save";
  }
  // The file is moved out of the read result, which is not used after this.
  return std::optional<ProjectFile>(ProjectFile{*path, std::move(file)});
}

project::DesignInputs FallbackSettings(const std::optional<ProjectFile>& project) {
  return project ? project->file.inputs : project::DefaultDesignInputs({});
}

}  // namespace parcyl::cli
