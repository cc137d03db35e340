#include "EscolhaDocumentos.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <algorithm>
#include <exception>

TEscolhaDocumentosDemo::TEscolhaDocumentosDemo(EntradaConsole entrada, const QSqlDatabase &db, QWidget *parent)
    : QDialog(parent), m_entrada(entrada), m_db(db)
{
    const DescricaoEntrada &d = Descricao(entrada);
    setObjectName(QStringLiteral("F_EscolhaDocumentosDemo"));
    setWindowTitle(QStringLiteral("Gerenciador e-Doc: %1 (demonstração)").arg(d.titulo));

    auto *explicacao = new QLabel(
        d.varios ? QStringLiteral("Escolha os documentos (Ctrl e Shift marcam vários) e abra o console, como o módulo "
                                  "da suíte que o chama.")
                 : QStringLiteral("Escolha o documento e abra o console, como o módulo da suíte que o chama."),
        this);
    explicacao->setWordWrap(true);

    grdDocumentos = new QTableView(this);
    grdDocumentos->setObjectName(QStringLiteral("grdDocumentos"));
    grdDocumentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDocumentos->setSelectionMode(d.varios ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    grdDocumentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDocumentos->verticalHeader()->hide();
    grdDocumentos->horizontalHeader()->setStretchLastSection(true);
    m_modelo = new QSqlQueryModel(this);
    grdDocumentos->setModel(m_modelo);
    connect(grdDocumentos, &QTableView::doubleClicked, this, [this] { abrirConsole(); });

    btnAbrirConsole = new QPushButton(QStringLiteral("Abrir console"), this);
    btnAbrirConsole->setObjectName(QStringLiteral("btnAbrirConsole"));
    btnAbrirConsole->setDefault(true);
    connect(btnAbrirConsole, &QPushButton::clicked, this, [this] { abrirConsole(); });
    btnSair = new QPushButton(QStringLiteral("Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnAbrirConsole);
    botoes->addWidget(btnSair);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(explicacao);
    layout->addWidget(grdDocumentos);
    layout->addLayout(botoes);
    resize(760, 420);
    reler();
}

void TEscolhaDocumentosDemo::reler()
{
    const QList<qlonglong> antes = escolhidos();
    m_modelo->setQuery(SqlDocumentosEntrada(m_entrada), m_db);
    if (m_modelo->lastError().isValid())
        qWarning("%s", qPrintable(m_modelo->lastError().text()));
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
    btnAbrirConsole->setEnabled(m_modelo->rowCount() > 0);
}

QList<qlonglong> TEscolhaDocumentosDemo::escolhidos() const
{
    QList<int> linhas;
    if (grdDocumentos->selectionModel()) {
        for (const QModelIndex &i : grdDocumentos->selectionModel()->selectedRows())
            linhas << i.row();
    }
    std::sort(linhas.begin(), linhas.end());
    QList<qlonglong> ids;
    for (int linha : linhas)
        ids << m_modelo->index(linha, 0).data().toLongLong();
    return ids;
}

void TEscolhaDocumentosDemo::abrirConsole()
{
    const QList<qlonglong> ids = escolhidos();
    if (ids.isEmpty())
        return;
    try {
        AbreConsole(m_entrada, ids);
    } catch (const std::exception &e) {
        QMessageBox::critical(this, windowTitle(), QString::fromUtf8(e.what()));
    }
    reler();
}
