/*
 * Builds the shared grid styles once, on first use, and hands out the same repository afterwards.
 * The constructor fills the numbered list first and then assembles both style sheets from it by
 * number. The grid texts live in a second shared object, which GridNoDataText reads at each call,
 * so a text set later is picked up.
 */
#include "platform/Main_StyleRepository.h"

QFont ModuleFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(8);
    return font;
}

namespace {

// The number only forms the name; the place in the list comes from the order of the appends, so
// both must agree.
TcxStyle style(int number, QColor background, QColor text = Qt::black, bool bold = false)
{
    QFont font = ModuleFont();
    font.setBold(bold);
    return {QStringLiteral("cxStyle%1").arg(number), background, text, font};
}

// The light tints the suite's styles use, in their order.
const QColor kTints[] = {
    QColor(Qt::white), QColor(0xF5, 0xF5, 0xF5), QColor(0xEB, 0xF3, 0xFC), QColor(0xDC, 0xE8, 0xF7),
    QColor(0xFF, 0xFB, 0xE6), QColor(0xE8, 0xF5, 0xE9), QColor(0xFD, 0xEC, 0xEA), QColor(0xE0, 0xE0, 0xE0),
};

// Styles are copied into the sheet, which therefore does not follow later changes to the
// repository's list. The banded sheet differs in its odd rows and band header.
TcxGridTableViewStyleSheet sheet(const TMain_StyleRepository &repo, bool banded)
{
    TcxGridTableViewStyleSheet s;
    s.Caption = QStringLiteral("Windows Standard");
    s.Background = repo.Style(1);
    s.Content = repo.Style(1);
    s.ContentEven = repo.Style(1);
    s.ContentOdd = banded ? repo.Style(3) : repo.Style(2);
    s.Header = repo.Style(9);
    s.Selection = repo.Style(10);
    s.Inactive = repo.Style(11);
    s.BandHeader = repo.Style(banded ? 12 : 9);
    return s;
}

} // namespace

TMain_StyleRepository::TMain_StyleRepository()
{
    for (int n = 1; n <= 8; ++n)
        m_styles << style(n, kTints[n - 1]);
    m_styles << style(9, QColor(0xE0, 0xE0, 0xE0), Qt::black, true);   // headers
    m_styles << style(10, QColor(0x31, 0x6A, 0xC5), Qt::white);        // selection
    m_styles << style(11, QColor(0xDC, 0xE8, 0xF7));                   // inactive selection
    m_styles << style(12, QColor(0xC8, 0xD8, 0xEE), Qt::black, true);  // band headers
    // The eight tints start over: style 13 takes the first, 20 the eighth, 21 the first again.
    // Even numbers are bold.
    for (int n = 13; n <= 23; ++n)
        m_styles << style(n, kTints[(n - 13) % 8], Qt::black, n % 2 == 0);
    // Both sheets read styles up to number 12 through Style, so they can only be built once the
    // list is filled.
    Default = sheet(*this, false);
    Default2 = sheet(*this, true);
}

TMain_StyleRepository &Main_StyleRepository()
{
    static TMain_StyleRepository repository;
    return repository;
}

TcxGridTexts &cxGridTexts()
{
    static TcxGridTexts texts;
    return texts;
}

QString GridNoDataText()
{
    return cxGridTexts().Text(QStringLiteral("scxGridNoDataInfoText"), QStringLiteral("<Nenhum dado para exibir>"));
}
