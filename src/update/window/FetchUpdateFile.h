#pragma once
// Downloads the update file into the update folder.

#include <QString>

class QWidget;

namespace velmora {

class UpdateFetcher;
class UserPrompts;

// Fetches `address` with `client` and stores the answer in `folder` under
// the name the address ends in (after its last "/"), replacing a file of
// that name. Only a plain file name is taken, so nothing lands outside the
// folder. Returns true when the file was stored. A failure tells the user
// with the transfer message, except when the client is busy with another
// fetch or its owner aborted this one: those end silently.
bool fetchUpdateFile(UpdateFetcher& client, const QString& address, const QString& folder,
                     UserPrompts& prompts, QWidget* parent);

}  // namespace velmora
