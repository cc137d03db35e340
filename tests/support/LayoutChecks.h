#pragma once
// What a clerk sees of a window, checked by the widgets' own font metrics:
// the window inside the screen, every toolbar action on its toolbar (none
// in the overflow), and no shown label, button or grid title whose text is
// wider than its rectangle, and no cell of the rows on screen cut. Qt alone,
// so it checks any window.
#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QToolBar>
#include <QWidget>

namespace LayoutChecks {

// The offscreen platform with one screen of the given size; call before
// the application is made.
inline void UsaTela(int largura, int altura)
{
    // A file of this process, removed when it ends: tests running side by
    // side would otherwise read each other's half-written file.
    static QTemporaryFile json(QDir::temp().filePath(QStringLiteral("kaldo-tela-XXXXXX.json")));
    if (json.open()) {
        json.resize(0);
        json.write(QStringLiteral("{\"screens\": [{\"name\": \"tela\", \"x\": 0, \"y\": 0, \"width\": %1, \"height\": %2,"
                                  " \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                       .arg(largura)
                       .arg(altura)
                       .toUtf8());
        json.flush();
    }
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(json.fileName()));
}

inline QString nome(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Shown to the user: visible, with some of it inside its window.
inline bool aVista(const QWidget *w)
{
    return w->isVisible() && !w->visibleRegion().isEmpty();
}

inline QString textoSemAtalho(QString texto)
{
    texto.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    texto.remove(QLatin1Char('&'));
    texto.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return texto;
}

// The cells of the rows on screen whose text is wider than its column (the
// view would cut it with an ellipsis); a text that wraps within a row made
// high enough for it is whole.
inline QStringList CelulasCortadas(QTableView *grade)
{
    QStringList problemas;
    QAbstractItemModel *modelo = grade->model();
    const int primeira = grade->rowAt(0);
    if (!modelo || primeira < 0)
        return problemas;
    int ultima = grade->rowAt(grade->viewport()->height() - 1);
    if (ultima < 0)
        ultima = modelo->rowCount() - 1;
    const int linhaGrade = grade->showGrid() ? 1 : 0;
    const QFontMetrics metricas = grade->fontMetrics();
    for (int linha = primeira; linha <= ultima; ++linha) {
        if (grade->isRowHidden(linha))
            continue;
        for (int c = 0; c < modelo->columnCount(); ++c) {
            const int x = grade->columnViewportPosition(c);
            if (grade->isColumnHidden(c) || x < 0 || x >= grade->viewport()->width())
                continue;
            const QModelIndex indice = modelo->index(linha, c);
            const QString texto = indice.data(Qt::DisplayRole).toString();
            if (texto.trimmed().isEmpty())
                continue;
            const int largura = grade->columnWidth(c);
            const QSize precisa = grade->sizeHintForIndex(indice);
            const bool quebraNaLinha = grade->wordWrap() && texto.contains(QLatin1Char(' '))
                                       && grade->rowHeight(linha) >= 2 * metricas.lineSpacing();
            if (precisa.width() + linhaGrade > largura && !quebraNaLinha)
                problemas << QStringLiteral("célula %1.%2 linha %3 \"%4\": %5 > %6")
                                 .arg(nome(grade)).arg(c).arg(linha).arg(texto).arg(precisa.width() + linhaGrade).arg(largura);
        }
    }
    return problemas;
}

inline QStringList Problemas(QWidget *janela)
{
    QStringList problemas;
    if (const QScreen *tela = janela->screen()) {
        if (!tela->availableGeometry().contains(janela->frameGeometry()))
            problemas << QStringLiteral("%1 fora da tela: %2,%3 %4x%5")
                             .arg(nome(janela))
                             .arg(janela->frameGeometry().x())
                             .arg(janela->frameGeometry().y())
                             .arg(janela->frameGeometry().width())
                             .arg(janela->frameGeometry().height())
                         + [janela] {
                               // What asks for the room: each part's minimum.
                               QString partes;
                               for (QWidget *w : janela->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                                   if (w->isVisible())
                                       partes += QStringLiteral(" %1 %2x%3").arg(nome(w))
                                                     .arg(w->minimumSizeHint().width())
                                                     .arg(w->minimumSizeHint().height());
                               }
                               return partes;
                           }();
    }
    for (QToolBar *barra : janela->findChildren<QToolBar *>()) {
        if (!aVista(barra))
            continue;
        for (QAction *acao : barra->actions()) {
            if (!acao->isVisible())
                continue;
            QWidget *w = barra->widgetForAction(acao);
            if (!w || !w->isVisible() || !barra->rect().contains(w->geometry()))
                problemas << QStringLiteral("%1: \"%2\" fora da barra").arg(nome(barra), w ? nome(w) : acao->text());
        }
        for (QWidget *extensao : barra->findChildren<QWidget *>(QStringLiteral("qt_toolbar_ext_button"))) {
            if (extensao->isVisible())
                problemas << QStringLiteral("%1 com botões escondidos em »").arg(nome(barra));
        }
    }
    for (QLabel *rotulo : janela->findChildren<QLabel *>()) {
        if (!aVista(rotulo) || rotulo->text().isEmpty() || rotulo->wordWrap())
            continue;
        QString texto = rotulo->textFormat() == Qt::RichText || Qt::mightBeRichText(rotulo->text())
                            ? [&] { QTextDocument d; d.setHtml(rotulo->text()); return d.toPlainText(); }()
                            : rotulo->text();
        const int precisa = rotulo->fontMetrics().horizontalAdvance(texto) + 2 * rotulo->margin();
        if (precisa > rotulo->contentsRect().width())
            problemas << QStringLiteral("rótulo %1 \"%2\": %3 > %4")
                             .arg(nome(rotulo), texto).arg(precisa).arg(rotulo->contentsRect().width());
    }
    for (QAbstractButton *botao : janela->findChildren<QAbstractButton *>()) {
        if (!aVista(botao) || botao->text().isEmpty() || botao->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const int precisa = botao->sizeHint().width();
        const int texto = botao->fontMetrics().horizontalAdvance(textoSemAtalho(botao->text()));
        if (precisa > botao->width() || texto > botao->width())
            problemas << QStringLiteral("botão %1 \"%2\": %3 > %4")
                             .arg(nome(botao), botao->text()).arg(qMax(precisa, texto)).arg(botao->width());
    }
    for (QTableView *grade : janela->findChildren<QTableView *>()) {
        QHeaderView *titulos = grade->horizontalHeader();
        if (!aVista(grade) || !aVista(titulos) || !grade->model())
            continue;
        const int margem = titulos->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titulos);
        for (int c = 0; c < grade->model()->columnCount(); ++c) {
            if (titulos->isSectionHidden(c))
                continue;
            const int x = titulos->sectionViewportPosition(c);
            if (x < 0 || x >= titulos->width())
                continue;  // scrolled out of view
            const QString texto = grade->model()->headerData(c, Qt::Horizontal).toString();
            QFont fonte = titulos->font();
            if (const QVariant f = grade->model()->headerData(c, Qt::Horizontal, Qt::FontRole); f.isValid())
                fonte = f.value<QFont>();
            const int precisa = QFontMetrics(fonte).horizontalAdvance(texto) + 2 * margem;
            if (!texto.trimmed().isEmpty() && precisa > titulos->sectionSize(c))
                problemas << QStringLiteral("título %1.%2 \"%3\": %4 > %5")
                                 .arg(nome(grade)).arg(c).arg(texto).arg(precisa).arg(titulos->sectionSize(c));
        }
        problemas << CelulasCortadas(grade);
    }
    return problemas;
}

} // namespace LayoutChecks
