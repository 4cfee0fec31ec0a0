#include "exchange/MartFileMessages.h"

#include "ui/UiText.h"

namespace velmora {

QString martFileErrorText(const MartFileError& error, const QString& path)
{
    const QString fileCount = QString::number(error.fileCount);
    switch (error.kind) {
    case MartFileErrorKind::NoMagic: return uiText(176);
    case MartFileErrorKind::TooShort: return uiText(1301).arg(path, QString::number(error.length));
    case MartFileErrorKind::CountOutOfRange: return uiText(1302).arg(path, fileCount);
    case MartFileErrorKind::EndMarkInItems:
        return uiText(1303).arg(path, QString::number(error.slot), fileCount);
    case MartFileErrorKind::NoEndMark: return uiText(1304).arg(path, fileCount);
    case MartFileErrorKind::MoreItemsThanMart:
        return uiText(1305).arg(path, fileCount, QString::number(error.martCount));
    }
    return uiText(176);
}

}  // namespace velmora
