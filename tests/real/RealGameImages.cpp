/*
 * Computes lowercase-hex SHA-1 sums with Qt and matches files in one folder to the facts' games by
 * sum. findRealGames hashes each regular file up to the size bound, keeps one path per sum, then
 * walks the games in facts order. Each result points into the facts object, which must outlive it.
 */
#include "real/RealGameImages.h"

#include <QCryptographicHash>
#include <QFile>
#include <algorithm>
#include <map>
#include <stdexcept>

namespace velmora::test {
namespace {

// 32 << 20 is 33,554,432 bytes (32 MiB); larger files are skipped without being read.
constexpr std::uintmax_t kLargestCartridge = 32u << 20;

}  // namespace

std::string sha1OfFile(const std::filesystem::path& file)
{
    QFile in(QString::fromStdString(file.string()));
    if (!in.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + file.string());
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // addData reads the whole device and returns false when reading fails.
    if (!hash.addData(&in)) throw std::runtime_error("cannot read " + file.string());
    return hash.result().toHex().toStdString();
}

std::string sha1Of(std::string_view bytes)
{
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return QCryptographicHash::hash(view, QCryptographicHash::Sha1).toHex().toStdString();
}

std::vector<RealGame> findRealGames(const std::filesystem::path& folder, const RealGameFacts& facts)
{
    std::error_code error;
    std::filesystem::directory_iterator files(folder, error);
    if (error) throw std::runtime_error("cannot list " + folder.string() + ": " + error.message());
    std::vector<std::filesystem::path> candidates;
    for (const auto& entry : files)
        if (entry.is_regular_file() && entry.file_size() <= kLargestCartridge) candidates.push_back(entry.path());
    std::sort(candidates.begin(), candidates.end());  // of two copies, always the same one
    std::map<std::string, std::filesystem::path> imageOfSha1;
    // emplace keeps the first path for a sum, which after sorting is the smallest path.
    for (const auto& candidate : candidates) imageOfSha1.emplace(sha1OfFile(candidate), candidate);
    std::vector<RealGame> games;
    for (const GameFact& game : facts.games()) {
        const auto found = imageOfSha1.find(game.sha1);
        // The pointer refers into facts.games().
        if (found != imageOfSha1.end()) games.push_back({&game, found->second});
    }
    return games;
}

}  // namespace velmora::test
