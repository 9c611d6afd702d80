// parcyl-calc template: the 1:1 rib template as a PDF, an SVG sheet or a
// DXF, written completely or not at all (parcyl/files/whole_file.h), or to
// standard output with --output -; of D W f or of a design file (--project).
#include <QGuiApplication>
#include <QLocale>
#include <cstdio>
#include <optional>

#include "parcyl/design/input_ranges.h"
#include "parcyl/drawing/export_formats.h"
#include "parcyl/files/whole_file.h"
#include "subcommands/problem_text.h"
#include "subcommands/project_option.h"
#include "subcommands/reflector_values.h"
#include "subcommands/subcommand_support.h"

namespace parcyl::cli {
namespace {

constexpr std::string_view kName = "template";

QtMessageHandler g_next_handler = nullptr;

// A user without a desktop session has no runtime folder, and Qt says that
// it made one: nothing about the template, so not shown.
void QuietAboutRuntimeFolder(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR"))) return;
  if (g_next_handler != nullptr) {
    g_next_handler(type, context, message);
  } else {
    std::fputs((qFormatLogMessage(type, context, message) + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
  }
}

// The pages' texts need Qt's fonts, which need a GUI application: one for
// the time of the writing, unless the caller has one. The command line
// shows no window, so it runs on the offscreen platform.
class GuiForWriting {
 public:
  GuiForWriting() {
    if (QCoreApplication::instance() != nullptr) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    g_next_handler = qInstallMessageHandler(&QuietAboutRuntimeFolder);
    application_.emplace(argc_, argv_);
  }
  ~GuiForWriting() {
    if (application_) qInstallMessageHandler(g_next_handler);
  }
  GuiForWriting(const GuiForWriting&) = delete;
  GuiForWriting& operator=(const GuiForWriting&) = delete;

 private:
  int argc_ = 1;
  char name_[12] = "parcyl-calc";
  char* argv_[2] = {name_, nullptr};
  std::optional<QGuiApplication> application_;
};

// "pdf" of "rib.PDF": the name's ending after its last dot, in lower case,
// read from the bytes (a name need not be UTF-8).
std::string ExtensionOfName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ending = path.substr(dot + 1);
  for (char& c : ending) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return ending;
}

// The export format whose files end in `extension` (lower case), or none.
const drawing::ExportFormatEntry* FormatOfExtension(std::string_view extension) {
  for (const drawing::ExportFormatEntry& format : drawing::kExportFormats) {
    if (format.extension == extension) return &format;
  }
  return nullptr;
}

std::string RenderFailureText(std::string_view format, const drawing::RenderFailure& failure) {
  return "cannot make the " + std::string(format) + ": " + failure.reason.toStdString();
}

// "pdf, svg, dxf" or "pdf, svg or dxf": the names of the export formats.
std::string FormatNames(std::string_view last_separator) {
  std::string names;
  for (std::size_t i = 0; i < drawing::kExportFormats.size(); ++i) {
    if (i > 0) names += i + 1 == drawing::kExportFormats.size() ? last_separator : ", ";
    names += drawing::kExportFormats[i].name;
  }
  return names;
}

// The file's bytes, or why there are none.
std::variant<QByteArray, std::string> TemplateBytes(const drawing::ExportFormatEntry& format,
                                                    const drawing::RibDrawing& rib, drawing::Paper paper) {
  auto bytes = format.make(rib, paper, QLocale::system());
  if (const auto* pages = std::get_if<drawing::TooManyPages>(&bytes)) {
    return "the template would take " + std::to_string(pages->pages) + " pages, more than " +
           std::to_string(pages->limit) + "; choose a larger paper, or the SVG or DXF";
  }
  if (const auto* failure = std::get_if<drawing::RenderFailure>(&bytes)) {
    return RenderFailureText(format.name, *failure);
  }
  return std::get<QByteArray>(std::move(bytes));
}

}  // namespace

int TemplateMain(const std::vector<std::string>& arguments, SubcommandOutput& output) {
  const auto args = StartSubcommand(arguments, kName, output);
  if (!args) return kUsageError;
  const auto path = args->Option("--output");
  if (!path || path->empty()) return Fail(output, kName, "--output FILE is needed", kUsageError);
  const bool to_standard_output = *path == "-";
  if (to_standard_output && !args->Option("--format")) {
    return Fail(output, kName, "--output - (standard output) needs --format " + FormatNames(" or "), kUsageError);
  }
  const auto format_option = args->Option("--format");
  const std::string format_name = format_option.value_or(ExtensionOfName(*path));
  const drawing::ExportFormatEntry* format =
      format_option ? drawing::FindExportFormat(format_name) : FormatOfExtension(format_name);
  if (format == nullptr) {
    return Fail(output, kName,
                "the format '" + format_name + "' is none of " + FormatNames(", ") +
                    " (give --format, or a file ending in one)",
                kUsageError);
  }
  const auto project = ReadProjectOption(*args, RunNeeded::kYes);
  if (const auto* message = std::get_if<std::string>(&project)) return Fail(output, kName, *message, kUnusable);
  const auto& design_file = std::get<std::optional<ProjectFile>>(project);
  const project::DesignInputs settings = FallbackSettings(design_file);
  drawing::Paper paper = settings.rib.paper;
  if (const auto paper_name = args->Option(kPaperOption.name)) {
    // The scanner took only a word of kPaperOption's placeholder.
    paper = drawing::PaperNamed(*paper_name).value_or(paper);
  }
  const auto thickness = NumberOption(*args, kThicknessOption, kName, output, settings.rib.thickness_mm);
  const auto rib_depth =
      thickness ? NumberOption(*args, kRibDepthOption, kName, output, settings.rib.rib_depth_mm) : std::nullopt;
  if (!rib_depth) return kUnusable;
  const auto reflector = ReadReflector(*args, design_file);
  if (const auto* message = std::get_if<std::string>(&reflector)) return Fail(output, kName, *message, kUnusable);

  const auto made = drawing::MakeRibDrawing({std::get<design::ReflectorInputs>(reflector), *thickness, *rib_depth});
  if (const auto* problem = std::get_if<design::GeometryProblem>(&made)) {
    return Fail(output, kName, ProblemText(*problem), kUnusable);
  }
  const auto& rib = std::get<drawing::RibDrawing>(made);
  const GuiForWriting gui;
  const auto bytes = TemplateBytes(*format, rib, paper);
  if (const auto* message = std::get_if<std::string>(&bytes)) return Fail(output, kName, *message, kUnusable);
  const QByteArray& file = std::get<QByteArray>(bytes);
  if (to_standard_output) {
    output.out.assign(file.constData(), static_cast<std::size_t>(file.size()));
  } else if (const auto error = files::WriteWholeFile(*path, {file.constData(), static_cast<std::size_t>(file.size())})) {
    return Fail(output, kName, error->Message(), kUnusable);
  }
  return kDone;
}

}  // namespace parcyl::cli
