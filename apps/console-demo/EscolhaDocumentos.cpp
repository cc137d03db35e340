/*
 * A list-and-open dialog driven by an EscolhaDemo: the query fills the grid, the selection yields
 * ids from column 0, and the abre callback receives them. The constructor builds the widgets and
 * ends with reler, which fills the grid for the first time. abrir, reached from the button or a
 * double click, runs the callback and calls reler again, so changes made in the opened window show
 * up. A query given here must have a numeric id as its first column.
 */
#include "EscolhaDocumentos.h"

#include "platform/DialogService.h"
#include "platform/core/Exceptions.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <algorithm>
#include <exception>

EscolhaDemo EscolhaDaEntrada(EntradaConsole entrada)
{
    const DescricaoEntrada &d = Descricao(entrada);
    EscolhaDemo e;
    e.titulo = QStringLiteral("Gerenciador e-Doc: %1 (demonstração)").arg(d.titulo);
    e.explicacao = d.varios ? QStringLiteral("Escolha os documentos (Ctrl e Shift marcam vários) e abra o console, como o "
                                             "módulo da suíte que o chama.")
                            : QStringLiteral("Escolha o documento e abra o console, como o módulo da suíte que o chama.");
    e.sql = SqlDocumentosEntrada(entrada);
    e.varios = d.varios;
    e.botao = QStringLiteral("Abrir console");
    // The entry is captured by value because the callback runs long after this function has
    // returned.
    e.abre = [entrada](const QList<qlonglong> &ids) { AbreConsole(entrada, ids); };
    return e;
}

TEscolhaDocumentosDemo::TEscolhaDocumentosDemo(EntradaConsole entrada, const QSqlDatabase &db, QWidget *parent)
    : TEscolhaDocumentosDemo(EscolhaDaEntrada(entrada), db, parent)
{
}

TEscolhaDocumentosDemo::TEscolhaDocumentosDemo(const EscolhaDemo &escolha, const QSqlDatabase &db, QWidget *parent)
    : QDialog(parent), m_escolha(escolha), m_db(db)
{
    setObjectName(QStringLiteral("F_EscolhaDocumentosDemo"));
    setWindowTitle(escolha.titulo);

    auto *explicacao = new QLabel(escolha.explicacao, this);
    explicacao->setWordWrap(true);

    grdDocumentos = new QTableView(this);
    grdDocumentos->setObjectName(QStringLiteral("grdDocumentos"));
    grdDocumentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDocumentos->setSelectionMode(escolha.varios ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    grdDocumentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDocumentos->verticalHeader()->hide();
    grdDocumentos->horizontalHeader()->setStretchLastSection(true);
    m_modelo = new QSqlQueryModel(this);
    grdDocumentos->setModel(m_modelo);
    connect(grdDocumentos, &QTableView::doubleClicked, this, [this] { abrir(); });

    btnAbrir = new QPushButton(escolha.botao, this);
    btnAbrir->setObjectName(QStringLiteral("btnAbrir"));
    btnAbrir->setDefault(true);
    connect(btnAbrir, &QPushButton::clicked, this, [this] { abrir(); });
    btnSair = new QPushButton(QStringLiteral("Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnAbrir);
    botoes->addWidget(btnSair);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(explicacao);
    layout->addWidget(grdDocumentos);
    layout->addLayout(botoes);
    resize(760, 420);
    // Last, because reler needs the model, the grid's selection model and btnAbrir.
    reler();
}

void TEscolhaDocumentosDemo::reler()
{
    // Read before setQuery, which resets the model and with it the selection. On the first call
    // the model is still empty and so is this list.
    const QList<qlonglong> antes = escolhidos();
    m_modelo->setQuery(m_escolha.sql, m_db);
    if (m_modelo->lastError().isValid())
        qWarning("%s", qPrintable(m_modelo->lastError().text()));
    // The model may load rows in batches; rowCount and the search below see just the loaded ones,
    // so everything is fetched first.
    while (m_modelo->canFetchMore())
        m_modelo->fetchMore();
    grdDocumentos->resizeColumnsToContents();
    // The rows chosen before stay chosen; the first one otherwise.
    QItemSelectionModel *selecao = grdDocumentos->selectionModel();
    for (int linha = 0; linha < m_modelo->rowCount(); ++linha) {
        if (antes.contains(m_modelo->index(linha, 0).data().toLongLong()))
            selecao->select(m_modelo->index(linha, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    if (!selecao->hasSelection() && m_modelo->rowCount() > 0)
        grdDocumentos->selectRow(0);
    // An empty result or a failed query leaves no rows and disables the button.
    btnAbrir->setEnabled(m_modelo->rowCount() > 0);
}

QList<qlonglong> TEscolhaDocumentosDemo::escolhidos() const
{
    QList<int> linhas;
    if (grdDocumentos->selectionModel()) {
        for (const QModelIndex &i : grdDocumentos->selectionModel()->selectedRows())
            linhas << i.row();
    }
    // selectedRows promises no order by row, so rows picked as 5, 2 are sorted to 2, 5 before
    // their ids are read.
    std::sort(linhas.begin(), linhas.end());
    QList<qlonglong> ids;
    for (int linha : linhas)
        ids << m_modelo->index(linha, 0).data().toLongLong();
    return ids;
}

void TEscolhaDocumentosDemo::abrir()
{
    const QList<qlonglong> ids = escolhidos();
    if (ids.isEmpty())
        return;
    // Exceptions stop here, since abrir is run from Qt signals and Qt does not support throwing
    // through its event handling. The list is reread after a caught failure too.
    try {
        m_escolha.abre(ids);
    } catch (const EAbort &) {
        // The console said why in its own box and ended silently.
    } catch (const std::exception &e) {
        MessageDlg(QString::fromUtf8(e.what()), TMsgDlgType::mtError, mbOK);
    }
    reler();
}
