/*
 * Keeps one ROM and its writer together, with notes_ kept aligned to the writer's undo depth so
 * that note k tells write k.
 */
#include "editing/RomSession.h"

#include <algorithm>

namespace velmora {

RomIdentification RomSession::identify(const std::filesystem::path& file) const
{
    return openRomFile(file, data_);
}

void RomSession::adopt(const LoadedRom& rom)
{
    RomWriter writer(rom.file.path(), backups_, rom.stamp);  // the ROM open before stays when this fails
    close();
    writer_.emplace(std::move(writer));
    notes_.clear();
    rom_ = rom;
}

void RomSession::close()
{
    writer_.reset();
    rom_.reset();
    notes_.clear();
}

void RomSession::noteSave(SaveNote note)
{
    if (!canUndo()) return;
    // Writes made without a note get empty ones: depth 3 with one note becomes two notes, then
    // this one makes three.
    notes_.resize(writer_->undoDepth() - 1);
    notes_.push_back(std::move(note));
    ++changes_;
}

std::optional<SaveNote> RomSession::lastSave() const
{
    if (!canUndo()) return std::nullopt;
    return notes_.size() == writer_->undoDepth() ? notes_.back() : SaveNote{};
}

SaveNote RomSession::undo()
{
    // The note is taken before writer_->undo(), which may throw and then leaves notes_ as it was.
    const std::optional<SaveNote> undone = lastSave();
    if (!undone) return {};
    writer_->undo();
    notes_.resize(std::min(notes_.size(), writer_->undoDepth()));
    ++changes_;
    return *undone;
}

void RomSession::startOver()
{
    if (!writer_) return;
    writer_->startOver();
    notes_.clear();
}

void RomSession::reread()
{
    if (!rom_) return;
    const RomIdentification again = identify(rom_->file.path());
    // A reread that finds no ROM keeps the old one.
    if (again.rom) rom_ = *again.rom;
}

}  // namespace velmora
