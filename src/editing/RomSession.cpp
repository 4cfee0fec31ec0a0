#include "editing/RomSession.h"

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
    rom_ = rom;
}

void RomSession::close()
{
    writer_.reset();
    rom_.reset();
}

void RomSession::undo()
{
    if (canUndo()) writer_->undo();
}

void RomSession::reread()
{
    if (!rom_) return;
    const RomIdentification again = identify(rom_->file.path());
    if (again.rom) rom_ = *again.rom;
}

}  // namespace velmora
