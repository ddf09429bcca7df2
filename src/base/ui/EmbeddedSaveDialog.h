#pragma once

#include <string>
#include <vector>

#include <QString>

#include "base/FileDialog.h"

class QFileDialog;
class QWidget;

namespace kalvoran {

// The file part of the save dialogs that show choices of their own below the
// file list: Qt's dialog as a widget inside theirs, in German. It does not ask
// before replacing a file, the callers do.
QFileDialog* NewEmbeddedSaveDialog(QWidget* parent, const std::string& initialDirectory,
                                   const std::vector<FileFilter>& filters, const QString& defaultSuffix,
                                   const std::string& fileName);

// The file chosen there, as the core names it; empty when there is none.
std::string ChosenFile(const QFileDialog& dialog);

} // namespace kalvoran
