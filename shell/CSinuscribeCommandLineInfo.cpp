/*
 * Registers the program's own options with the framework's parser and runs the command they
 * select. Each option's take callback only records what it was handed, the command in m_command
 * and the values as raw text in m_export, so nothing is checked or drawn during parsing.
 * RunAppCommand acts on that record afterwards, and RunExportCommand judges the texts for size,
 * scale and thumbnail side.
 */
#include "CSinuscribeCommandLineInfo.h"

#include "CheckCommand.h"
#include "GraphExport.h"
#include "GraphThumbnail.h"

namespace {

// "draw FILE's graph into OUT ...", then one line per export form.
CString exportHelp()
{
    CString help("draw FILE's graph into OUT, in the form its extension picks:");
    // The lines come from the table of export forms, so a form added there shows up in the help
    // without a change here.
    for (const GraphExportForm& form : GraphExportForms()) {
        CString line;
        line.Format("\n  %-5s %s", form.extension, form.description);
        help += line;
    }
    return help;
}

CString sizeHelp()
{
    CString help;
    help.Format("the client area W by H an export is drawn in (default %dx%d)", DEFAULT_EXPORT_WIDTH,
                DEFAULT_EXPORT_HEIGHT);
    return help;
}

CString thumbnailHelp()
{
    CString help;
    help.Format("draw OUT as a file manager's thumbnail, a PNG whatever its name: the curve\n"
                "and axis alone, SIDE by 3/4 SIDE pixels (1 to %d); none of a file with no series",
                LARGEST_THUMBNAIL_SIDE);
    return help;
}

} // namespace

CSinuscribeCommandLineInfo::CSinuscribeCommandLineInfo()
{
    using enum Option::Kind;
    SetDescription("Plots the truncated Fourier series of a series data file.");
    AddOption({.nKind = fileCommand,
               .strName = "--export",
               .strValue = "OUT",
               .strHelp = exportHelp(),
               .take = [this](const CString& out) {
                   // The callbacks capture this, so they write into the object they were built in;
                   // a copy's options would still fill the original.
                   m_command = Command::exportGraph;
                   m_export.strOut = out;
               }});
    AddOption({.nKind = modifier,
               .strName = "--size",
               .strValue = "WxH",
               .strHelp = sizeHelp(),
               .strCommand = "--export",
               .take = [this](const CString& size) { m_export.size = size; }});
    AddOption({.nKind = modifier,
               .strName = "--scale",
               .strValue = "S",
               .strHelp = "draw a PNG at a screen's scale S, on W*S by H*S pixels (0.5 to 4; default 1)",
               .strCommand = "--export",
               .take = [this](const CString& scale) { m_export.scale = scale; }});
    AddOption({.nKind = modifier,
               .strName = "--thumbnail",
               .strValue = "SIDE",
               .strHelp = thumbnailHelp(),
               .strCommand = "--export",
               .take = [this](const CString& side) { m_export.thumbnail = side; }});
    AddOption({.nKind = fileCommand,
               .strName = "--check",
               .strHelp = "tell how FILE is read: header, terms, fields cut short",
               .take = [this](const CString&) { m_command = Command::check; }});
}

int CSinuscribeCommandLineInfo::RunAppCommand()
{
    switch (m_command) {
    case Command::exportGraph:
        // The file name belongs to the base class and no callback here sees it, so it joins the
        // request only now, after parsing.
        m_export.strFile = m_strFileName;
        return RunExportCommand(m_export);
    case Command::check:
        return RunCheckCommand(m_strFileName);
    case Command::none:
        break;
    }
    // With neither command given, the framework decides what to do.
    return CCommandLineInfo::RunAppCommand();
}
