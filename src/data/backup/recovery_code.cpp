/*
 * Writes a 32-byte key as grouped base-32 text and reads such text back. Both directions share one
 * alphabet and one check: codeOf appends checkOf(key) to the key's symbols, while read rebuilds
 * the key, computes its check again and compares. A Reading carries a key only once length,
 * symbols, padding and check have all passed.
 */
#include "data/backup/recovery_code.h"

#include "data/backup/backup_archive.h"

#include <QStringList>

namespace lorvane::recovery {

namespace {

constexpr char alphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int keyLength = 32;
constexpr int keySymbols = 52;  // 256 bits and 4 zero bits
constexpr int checkSymbols = 4; // the first 20 bits of the key's SHA-256

// Bits taken most significant first, five at a time.
QString symbols(const QByteArray& bytes, int count)
{
    QString text;
    for (int symbol = 0; symbol < count; ++symbol) {
        int value = 0;
        for (int bit = symbol * 5; bit < symbol * 5 + 5; ++bit) {
            const int byte = bit / 8;
            // 52 symbols ask for 260 bits, so bits 256 to 259 lie past a 32-byte key and must read
            // as zero rather than index beyond it.
            const bool set = byte < bytes.size() && (quint8(bytes.at(byte)) >> (7 - bit % 8)) & 1;
            value = value << 1 | (set ? 1 : 0);
        }
        text.append(QLatin1Char(alphabet[value]));
    }
    return text;
}

QString checkOf(const QByteArray& key)
{
    return symbols(QByteArray::fromHex(archive::Sha256::of(key).toLatin1()), checkSymbols);
}

int valueOf(QChar typed)
{
    const char c = typed.toUpper().toLatin1();
    switch (c) {
    case 'O':
        return 0;
    case 'I':
    case 'L':
        return 1;
    default:
        break;
    }
    // The bound leaves out the terminating zero, which characters outside Latin-1 would otherwise
    // match.
    for (int value = 0; value < 32; ++value) {
        if (alphabet[value] == c)
            return value;
    }
    return -1;
}

} // namespace

QString codeOf(const QByteArray& key)
{
    const QString plain = symbols(key, keySymbols) + checkOf(key);
    QStringList groups;
    for (int start = 0; start < plain.size(); start += groupLength)
        groups.append(plain.mid(start, groupLength));
    return groups.join(QLatin1Char('-'));
}

Reading read(const QString& typed)
{
    QList<int> values;
    bool unknown = false;
    for (const QChar c : typed) {
        if (c.isSpace() || c == QLatin1Char('-'))
            continue;
        const int value = valueOf(c);
        unknown = unknown || value < 0;
        values.append(value);
    }
    Reading reading;
    if (values.size() != keySymbols + checkSymbols) {
        reading.problem = Reading::Problem::Incomplete;
        return reading;
    }
    reading.problem = Reading::Problem::Typo;
    // Must come before the check is rebuilt below, where -1 would index outside the alphabet.
    if (unknown)
        return reading;
    QByteArray key(keyLength, '\0');
    for (int bit = 0; bit < keySymbols * 5; ++bit) {
        // Bit 7, for example, is bit 2 of symbol 1 and becomes the lowest bit of byte 0.
        const bool set = (values.at(bit / 5) >> (4 - bit % 5)) & 1;
        if (bit >= keyLength * 8) {
            // The check covers only the key, so it would not notice different last symbols that
            // give the same key.
            if (set)
                return reading;  // the padding bits are always zero
            continue;
        }
        if (set)
            key[bit / 8] = char(quint8(key.at(bit / 8)) | (0x80 >> (bit % 8)));
    }
    QString check;
    for (int index = keySymbols; index < values.size(); ++index)
        check.append(QLatin1Char(alphabet[values.at(index)]));
    if (check != checkOf(key))
        return reading;
    reading.key = key;
    reading.problem = Reading::Problem::None;
    return reading;
}

} // namespace lorvane::recovery
