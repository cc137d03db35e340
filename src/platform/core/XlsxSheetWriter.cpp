/*
 * Writes the workbook through libxlsxwriter into a temporary folder beside the target and moves it
 * into place on Close. The constructor opens the workbook, its one sheet and two date formats; the
 * write methods hand cells straight to the library and turn its error codes into exceptions. The
 * library runs in constant-memory mode, which keeps only the current row, so rows have to be
 * written in ascending order. The workbook owns the sheet and the formats, so nothing may be
 * written after Close.
 */
#include "platform/core/SheetWriter.h"

#include "platform/core/Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <xlsxwriter.h>

namespace {

class XlsxSheetWriter final : public TSheetWriter
{
public:
    // The folder is made in the target's own directory, so that the final rename stays within one
    // file system.
    XlsxSheetWriter(const QString &path, const QString &sheetName)
        : m_path(path), m_temp(QFileInfo(path).absoluteDir().filePath(QStringLiteral(".xlsx-XXXXXX")))
    {
        if (!m_temp.isValid())
            throw Exception(
                QCoreApplication::translate("XlsxSheetWriter", "Não foi possível gravar o arquivo %1").arg(path));
        m_tempFile = m_temp.filePath(QStringLiteral("planilha.xlsx")).toLocal8Bit();
        m_tmpDir = m_temp.path().toLocal8Bit();
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        // A bare pointer into m_tmpDir; the bytes are kept in a member so that it stays valid as
        // long as the writer.
        options.tmpdir = m_tmpDir.data();
        m_book = workbook_new_opt(m_tempFile.constData(), &options);
        if (!m_book)
            throw Exception(
                QCoreApplication::translate("XlsxSheetWriter", "Não foi possível gravar o arquivo %1").arg(path));
        const QByteArray name = sheetName.toUtf8();
        m_sheet = workbook_add_worksheet(m_book, name.isEmpty() ? nullptr : name.constData());
        if (!m_sheet)  // a name the format refuses: the library's default name
            m_sheet = workbook_add_worksheet(m_book, nullptr);
        if (!m_sheet)
            throw Exception(
                QCoreApplication::translate("XlsxSheetWriter", "Não foi possível gravar o arquivo %1").arg(path));
        m_date = workbook_add_format(m_book);
        format_set_num_format(m_date, "dd/mm/yyyy");
        m_dateTime = workbook_add_format(m_book);
        format_set_num_format(m_dateTime, "dd/mm/yyyy hh:mm:ss");
    }

    ~XlsxSheetWriter() override
    {
        // This runs before the members are destroyed, so the library can still write into the
        // folder that m_temp removes afterwards. After Close the pointer is null and there is
        // nothing to do.
        if (m_book)
            workbook_close(m_book);  // abandoned: the temporary folder goes with it
    }

    void SetColumnWidth(int column, double characters) override
    {
        check(worksheet_set_column(m_sheet, lxw_col_t(column), lxw_col_t(column), characters, nullptr));
    }
    void WriteText(int row, int column, const QString &text) override
    {
        // An empty text leaves the cell out. One of more than 32767 characters is refused by the
        // library and raises.
        if (text.isEmpty())
            return;
        const QByteArray utf8 = text.toUtf8();
        check(worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column), utf8.constData(), nullptr));
    }
    void WriteNumber(int row, int column, double value) override
    {
        check(worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(column), value, nullptr));
    }
    void WriteInteger(int row, int column, qlonglong value) override { WriteNumber(row, column, double(value)); }
    void WriteDateTime(int row, int column, const QDateTime &value) override
    {
        if (!value.isValid())
            return;
        const QTime t = value.time();
        // Milliseconds go in as a fraction of the seconds: 30 s and 250 ms give 30.25.
        lxw_datetime dt{value.date().year(), value.date().month(), value.date().day(), t.hour(), t.minute(),
                        t.second() + t.msec() / 1000.0};
        const bool hasTime = t != QTime(0, 0);
        check(worksheet_write_datetime(m_sheet, lxw_row_t(row), lxw_col_t(column), &dt, hasTime ? m_dateTime : m_date));
    }
    void Close() override
    {
        // workbook_close frees the workbook even when it fails, so the pointer is cleared first
        // and the destructor cannot close it a second time.
        lxw_workbook *book = m_book;
        m_book = nullptr;
        const lxw_error error = workbook_close(book);
        if (error != LXW_NO_ERROR)
            throw Exception(
                QCoreApplication::translate("XlsxSheetWriter",
                                            "Erro ao gravar a planilha: %1").arg(QString::fromUtf8(lxw_strerror(error))));
        // QFile::rename does not replace an existing file, so the old one has to go first. The
        // result is ignored because the file may not exist; one that could not be removed makes
        // the rename fail and raise.
        QFile::remove(m_path);
        if (!QFile::rename(QString::fromLocal8Bit(m_tempFile), m_path))
            throw Exception(
                QCoreApplication::translate("XlsxSheetWriter", "Não foi possível gravar o arquivo %1").arg(m_path));
    }

private:
    void check(lxw_error error) const
    {
        if (error != LXW_NO_ERROR)
            throw Exception(
                QCoreApplication::translate("XlsxSheetWriter",
                                            "Erro ao gravar a planilha: %1").arg(QString::fromUtf8(lxw_strerror(error))));
    }

    QString m_path;
    QTemporaryDir m_temp;
    QByteArray m_tempFile;
    QByteArray m_tmpDir;
    lxw_workbook *m_book = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_date = nullptr;
    lxw_format *m_dateTime = nullptr;
};

} // namespace

std::unique_ptr<TSheetWriter> NewXlsxWriter(const QString &path, const QString &sheetName)
{
    return std::make_unique<XlsxSheetWriter>(path, sheetName);
}
