// The two programs as Windows sees them: 64-bit GUI programs; the journal with its icon and
// version in the file's properties; the installer in one file that needs no DLL beyond
// Windows' own, and never asks for administrator rights.
#include <QDir>
#include <QFile>
#include <QtTest>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>

namespace {

// An absolute name comes back unchanged from filePath; a bare file name is joined to the folder
// taken from the environment.
QString programPath(const QString& name)
{
    return QDir(qEnvironmentVariable("LORVANE_PROGRAM_DIR")).filePath(name);
}

// The headers and imports of a PE file, read from its bytes.
class PeFile {
public:
    // A file that can't be opened leaves m_bytes empty, so the first read fails and m_headers
    // stays empty. The same happens when the DOS signature is missing. Callers therefore test
    // headers() instead of catching an error.
    explicit PeFile(const QString& path)
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            m_bytes = file.readAll();
        const auto dos = read<IMAGE_DOS_HEADER>(0);
        if (dos && dos->e_magic == IMAGE_DOS_SIGNATURE) {
            // The DOS header stores where the NT headers begin. The position is kept because the
            // section table is found from it later.
            m_headersAt = dos->e_lfanew;
            // Signature, FileHeader and the Magic field lie at the same offsets in 32-bit and
            // 64-bit files, so a 32-bit program can still be read this far and told apart by its
            // Magic.
            m_headers = read<IMAGE_NT_HEADERS64>(m_headersAt);
            if (m_headers && m_headers->Signature != IMAGE_NT_SIGNATURE)
                m_headers.reset();
        }
    }

    const std::optional<IMAGE_NT_HEADERS64>& headers() const { return m_headers; }

    // The names of the DLLs the file imports, in lower case.
    QStringList imports() const
    {
        QStringList names;
        if (!m_headers)
            return names;
        const IMAGE_DATA_DIRECTORY& directory = m_headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        // Descriptors lie one after another and the list ends with one whose Name is 0. If no
        // section holds the directory, fileOffset gives -1 and the loop doesn't run, so the result
        // is an empty list.
        for (qint64 offset = fileOffset(directory.VirtualAddress); offset >= 0; offset += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
            const auto entry = read<IMAGE_IMPORT_DESCRIPTOR>(offset);
            if (!entry || entry->Name == 0)
                break;
            // Addresses in the headers are those of the loaded image, so each must be turned into
            // a position in the file before m_bytes is read there.
            const qint64 name = fileOffset(entry->Name);
            if (name >= 0)
                names.append(QString::fromLatin1(m_bytes.mid(name, m_bytes.indexOf('\0', name) - name)).toLower());
        }
        return names;
    }

private:
    template <typename T>
    std::optional<T> read(qint64 offset) const
    {
        // Offsets come from the file itself. A structure that would reach past the last byte gives
        // no value, and callers have to test for that.
        if (offset < 0 || offset + qint64(sizeof(T)) > m_bytes.size())
            return std::nullopt;
        T value;
        // The offset needn't be aligned for T, so the bytes are copied into a real T instead of
        // being read through a cast pointer.
        memcpy(&value, m_bytes.constData() + offset, sizeof(T));
        return value;
    }

    // Finds the section that holds the address and moves it by the distance between image and
    // file. With VirtualAddress 0x1000 and PointerToRawData 0x400, the address 0x1234 becomes
    // 0x634. Gives -1 when no section stores it. Needs m_headers to hold a value.
    qint64 fileOffset(DWORD rva) const
    {
        // The section table starts right after the optional header, whose real size is stated in
        // the file header.
        const qint64 sections = m_headersAt + offsetof(IMAGE_NT_HEADERS64, OptionalHeader) + m_headers->FileHeader.SizeOfOptionalHeader;
        for (int i = 0; i < m_headers->FileHeader.NumberOfSections; ++i) {
            const auto section = read<IMAGE_SECTION_HEADER>(sections + i * qint64(sizeof(IMAGE_SECTION_HEADER)));
            // The limit is the size stored on disk, since a section can be larger in memory and
            // that extra part has no bytes in the file.
            if (section && rva >= section->VirtualAddress && rva < section->VirtualAddress + section->SizeOfRawData)
                return section->PointerToRawData + (rva - section->VirtualAddress);
        }
        return -1;
    }

    QByteArray m_bytes;
    qint64 m_headersAt = 0;
    std::optional<IMAGE_NT_HEADERS64> m_headers;
};

// A program's resources, loaded as data.
class Resources {
public:
    // Loading as data runs none of the program's code and doesn't load its DLLs. A failed load
    // leaves m_module null, which bytes() answers with an empty array.
    explicit Resources(const QString& path)
        : m_module(LoadLibraryExW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16()), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE))
    {
    }
    ~Resources()
    {
        if (m_module)
            FreeLibrary(m_module);
    }
    // A copy would hold the same module handle, and both destructors would release it.
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // Each step runs only if the one before it succeeded. The result is a deep copy, so it stays
    // valid after the module is released, as when a test calls this on a temporary Resources.
    QByteArray bytes(LPCWSTR type, LPCWSTR name) const
    {
        const HRSRC resource = m_module ? FindResourceW(m_module, name, type) : nullptr;
        const HGLOBAL loaded = resource ? LoadResource(m_module, resource) : nullptr;
        const void* data = loaded ? LockResource(loaded) : nullptr;
        return data ? QByteArray(static_cast<const char*>(data), SizeofResource(m_module, resource)) : QByteArray();
    }

    // The sizes of the images of the first icon group (0 in the directory means 256).
    QList<int> iconSizes() const
    {
        // A name is a number or a text that lives only during the enumeration.
        std::wstring name;
        // The callback captures nothing, as a plain function pointer requires, so the string
        // travels through the LONG_PTR parameter. A numeric name is written as text that
        // FindResourceW understands: 101 becomes "#101". Returning FALSE stops after the first
        // group.
        EnumResourceNamesW(m_module, RT_GROUP_ICON, [](HMODULE, LPCWSTR, LPWSTR found, LONG_PTR first) -> BOOL {
            *reinterpret_cast<std::wstring*>(first) = IS_INTRESOURCE(found)
                ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(found)) : std::wstring(found);
            return FALSE;
        }, reinterpret_cast<LONG_PTR>(&name));
        const QByteArray group = name.empty() ? QByteArray() : bytes(RT_GROUP_ICON, name.c_str());
        // Seven images make 6 + 7 * 14 = 104 bytes, and the last entry starts at 90. A missing or
        // cut-off group adds no partial entry.
        QList<int> sizes;
        // GRPICONDIR: 6 bytes, then 14-byte entries that begin with the width.
        for (qsizetype offset = 6; offset + 14 <= group.size(); offset += 14)
            sizes.append(quint8(group.at(offset)) == 0 ? 256 : quint8(group.at(offset)));
        return sizes;
    }

private:
    HMODULE m_module;
};

QString versionString(const QString& path, const QString& key)
{
    const auto file = reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16());
    QByteArray info(int(GetFileVersionInfoSizeW(file, nullptr)), '\0');
    if (info.isEmpty() || !GetFileVersionInfoW(file, 0, DWORD(info.size()), info.data()))
        return {};
    void* value = nullptr;
    UINT length = 0;
    // Only this one string table is searched, so a key stored under another language or code page
    // isn't found and gives an empty string.
    const QString query = QStringLiteral("\\StringFileInfo\\040704B0\\") + key;
    if (!VerQueryValueW(info.data(), reinterpret_cast<LPCWSTR>(query.utf16()), &value, &length) || length == 0)
        return {};
    // For this kind of query the length counts characters including the closing null, which is
    // dropped: "Lorvane" is reported as 8 and gives 7. The text is copied because value points
    // into info.
    return QString::fromWCharArray(static_cast<const wchar_t*>(value), int(length) - 1);
}

QString fileVersion(const QString& path)
{
    const auto file = reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16());
    QByteArray info(int(GetFileVersionInfoSizeW(file, nullptr)), '\0');
    // Will point into info, so it is valid only as long as that buffer lives.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (info.isEmpty() || !GetFileVersionInfoW(file, 0, DWORD(info.size()), info.data())
        || !VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) || !fixed)
        return {};
    return QStringLiteral("%1.%2.%3.%4")
        .arg(HIWORD(fixed->dwFileVersionMS))
        .arg(LOWORD(fixed->dwFileVersionMS))
        .arg(HIWORD(fixed->dwFileVersionLS))
        .arg(LOWORD(fixed->dwFileVersionLS));
}

} // namespace

// Qt Test runs each private slot as a test, except that guiPrograms_data only supplies the rows
// for guiPrograms, which runs once per row.
class WindowsProgramTest : public QObject {
    Q_OBJECT

private slots:
    void guiPrograms_data();
    void guiPrograms();
    void journalIconAndVersion();
    void installerStandsAlone();
};

void WindowsProgramTest::guiPrograms_data()
{
    // The column's name and type must match the QFETCH in guiPrograms.
    QTest::addColumn<QString>("program");
    QTest::newRow("journal") << "lorvane.exe";
    QTest::newRow("installer") << "lorvane_updater.exe";
}

void WindowsProgramTest::guiPrograms()
{
    QFETCH(QString, program);
    const PeFile file(programPath(program));
    // A reference into file, which therefore has to be a named object and not a temporary.
    const std::optional<IMAGE_NT_HEADERS64>& headers = file.headers();
    // A failed check returns from the test, so the lines below may use headers without testing it
    // again.
    QVERIFY2(headers, qPrintable(programPath(program)));
    QCOMPARE(headers->OptionalHeader.Magic, IMAGE_NT_OPTIONAL_HDR64_MAGIC);
    QCOMPARE(headers->FileHeader.Machine, IMAGE_FILE_MACHINE_AMD64);
    // Windows opens no console window for a program of this subsystem.
    QCOMPARE(headers->OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
}

void WindowsProgramTest::journalIconAndVersion()
{
    const QString journal = programPath(QStringLiteral("lorvane.exe"));
    // The whole list is compared, so a missing size, an extra one or another order fails.
    QCOMPARE(Resources(journal).iconSizes(), (QList<int>{16, 24, 32, 48, 64, 128, 256}));
    const QStringList parts = QStringLiteral(LORVANE_VERSION).split(QLatin1Char('.'));
    QCOMPARE(fileVersion(journal), parts.join(QLatin1Char('.')) + QStringLiteral(".0"));
    QCOMPARE(versionString(journal, QStringLiteral("ProductVersion")), QStringLiteral(LORVANE_VERSION));
    QCOMPARE(versionString(journal, QStringLiteral("ProductName")), QStringLiteral("Lorvane"));
    QCOMPARE(versionString(journal, QStringLiteral("OriginalFilename")), QStringLiteral("lorvane.exe"));
}

void WindowsProgramTest::installerStandsAlone()
{
    const QString installer = programPath(QStringLiteral("lorvane_updater.exe"));
    // Only DLLs of Windows itself: the installer replaces every other file of the folder.
    const QStringList imports = PeFile(installer).imports();
    // An unreadable file gives an empty list, which the loop below would pass. This check makes
    // that case fail.
    QVERIFY(imports.contains(QStringLiteral("kernel32.dll")));
    // The names are already in lower case, so "Qt6Core.dll" is caught by the prefix "qt".
    for (const QString& dll : imports) {
        QVERIFY2(!dll.startsWith(QStringLiteral("lib")) && !dll.startsWith(QStringLiteral("qt")), qPrintable(dll));
    }
    // Windows looks for a program's own manifest under the resource number 1.
    const QByteArray manifest = Resources(installer).bytes(RT_MANIFEST, MAKEINTRESOURCEW(1));
    // Compares raw text, so other spacing or quotes in the manifest would fail too. An empty
    // manifest also fails.
    QVERIFY2(manifest.contains("requestedExecutionLevel level=\"asInvoker\""), manifest.constData());
}

QTEST_GUILESS_MAIN(WindowsProgramTest)
#include "windows_program_test.moc"
