/*
 * Builds and runs the editor window for one electronic manifest: its header row, bound to the
 * controls through DS_MainTable, and the child rows read by the header's ID_MDFE. The constructor
 * writes the SQL and lays out the pages, Novo or Altera attaches the header dataset, and FormShow
 * then loads lists and children. Leaving a code field looks the code up in a register and copies
 * the result into the header row. Child rows go to the database at once, so the header is saved
 * before one is added. Releasing checks the manifest, saves it, changes its closing state and
 * reads the row back. The flags m_mostrando, m_somenteLeitura, m_veiculoAlterado and
 * m_numeroGerado, with veiculoOld, tell user changes from those made by code.
 */
#include "mdfe/U_MDFeDetalhe.h"

#include "framework/C_PesquisaGlobal5.h"
#include "framework/core/U_RotinasBD.h"
#include "framework/core/U_RotinasTexto.h"
#include "mdfe/U_MDFe.h"
#include "mdfe/U_MDFeDetalheLacre.h"
#include "mdfe/U_MDFeDetalheMotorista.h"
#include "mdfe/core/MDFeDetalheRegras.h"
#include "mdfe/core/RegrasCabecalhoMDFe.h"
#include "platform/Main_StyleRepository.h"
#include "platform/NumEdit.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

// The destructor sets this back to null only while it still points at the window being destroyed,
// so a newer editor's pointer survives the end of an older one.
TF_MDFeDetalhe *F_MDFeDetalhe = nullptr;

using namespace MDFeDetalheRegras;

namespace {

// Index 0 is the towing vehicle and 1 to 3 are the trailers. The methods below count positions
// from 1, so they read this array with [n - 1]; position 3 is "VEICULO3_CODIGO".
const char *const kCampoVeiculo[4] = {"VEICULO1_CODIGO", "VEICULO2_CODIGO", "VEICULO3_CODIGO", "VEICULO4_CODIGO"};

// Names a display column of a vehicle position, counted from 1: campoVeiculo(2, "PLACA") gives
// "VEICULO2_PLACA". The code column has its own names in kCampoVeiculo.
QString campoVeiculo(int posicao, const char *sufixo)
{
    return QStringLiteral("VEICULO%1_%2").arg(posicao).arg(QString::fromLatin1(sufixo));
}

// The object name set here is the control's stable identity, independent of the translated text.
// The default "..." marks a lookup button; the buttons under the grids pass their own text.
QToolButton *botao(QWidget *parent, const char *nome, const QString &texto = QStringLiteral("..."))
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    return b;
}

// A child grid's buttons, in a row under it.
void linhaDeBotoes(QBoxLayout &pagina, std::initializer_list<QToolButton *> botoes)
{
    auto *linha = new QHBoxLayout;
    for (QToolButton *b : botoes)
        linha->addWidget(b);
    linha->addStretch();
    // The row layout is created without a parent, and this call hands it to the page's layout,
    // which owns it from then on.
    pagina.addLayout(linha);
}

// The grid is read-only because child rows change through the buttons and dialogs, which number
// the row, tie it to the manifest and save it. Typing straight into a cell would go round those
// steps.
TDBGrid *grade(QWidget *parent, const char *nome, TDataSource *source)
{
    auto *g = new TDBGrid(parent);
    g->setObjectName(QString::fromLatin1(nome));
    g->SetDataSource(source);
    g->SetReadOnly(true);
    return g;
}

// A code list of fixed rows, as the windows' combo boxes read it.
QString listaFixa(const QList<QPair<QString, QString>> &linhas)
{
    // The first member of a pair goes into the SQL as it stands, so a numeric code is passed as 1
    // and a text code brings its own quotes, as in "'CTC'". The description is put between quotes
    // here, so neither it nor its translation may hold an apostrophe. The pair ("1", "Rodoviário")
    // becomes: select 1 codigo, 'Rodoviário'::text descricao.
    QStringList partes;
    for (const auto &l : linhas)
        partes << QStringLiteral("select %1 codigo, '%2'::text descricao").arg(l.first, l.second);
    // The final "order by 1" applies to the whole union and sorts by code, so the order of the
    // rows in the caller's list does not matter.
    return partes.join(QStringLiteral("\nunion all\n")) + QStringLiteral("\norder by 1");
}

// The common test for "nothing entered": null, an empty text and a text of blanks alone all count
// as empty.
bool vazio(const QVariant &v)
{
    return VariantText::IsNull(v) || VariantText::AsString(v).trimmed().isEmpty();
}

} // namespace

// The order of the calls matters. montaTela hands the ds_ sources made by montaDados to its combos
// and grids, and retranslate sets tool tips on buttons that montaTela has made.
// CodigoEmitenteLista is evaluated when it is called, not here, so it follows the list's issuer
// box as it then stands and yields 0 without a list, which FormShow takes as "no issuer fixed".
TF_MDFeDetalhe::TF_MDFeDetalhe(QWidget *owner) : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_MDFeDetalhe"));
    DS_MainTable = new TDataSource(this);
    CodigoEmitenteLista = [] { return F_MDFe && F_MDFe->edtEmitente ? F_MDFe->edtEmitente->Value() : 0.0; };
    montaDados();
    montaTela();
    retranslate();
}

TF_MDFeDetalhe::~TF_MDFeDetalhe()
{
    if (F_MDFeDetalhe == this)
        F_MDFeDetalhe = nullptr;
}

// Datasets ------------------------------------------------------------------

void TF_MDFeDetalhe::montaDados()
{
    // Each source is created with the window as owner, while the queries are members of the
    // window. The source only points at its query, so it needs no release of its own here.
    auto fonte = [this](TDataSet &d) {
        auto *s = new TDataSource(this);
        s->SetDataSet(&d);
        return s;
    };
    // The codes of these two lists are numbers and go in without quotes; the next two lists have
    // text codes, quotes included. The type of the code must suit the header field the combo
    // writes it to.
    Q_TipoEmitente.SQL.SetText(listaFixa({{QStringLiteral("1"), tr("Prestação de Serviço de Transporte")},
                                          {QStringLiteral("2"), tr("Transportador de Carga Própria")}}));
    Q_Modalidade.SQL.SetText(listaFixa({{QStringLiteral("1"), tr("Rodoviário")},
                                        {QStringLiteral("2"), tr("Aéreo")},
                                        {QStringLiteral("3"), tr("Aquaviário")},
                                        {QStringLiteral("4"), tr("Ferroviário")}}));
    Q_TipoTransportador.SQL.SetText(listaFixa({{QStringLiteral("'CTC'"), QStringLiteral("CTC")},
                                               {QStringLiteral("'ETC'"), QStringLiteral("ETC")},
                                               {QStringLiteral("'NS'"), tr("Não selecionado")},
                                               {QStringLiteral("'TAC'"), QStringLiteral("TAC")}}));
    Q_UnidadeMedida.SQL.SetText(listaFixa({{QStringLiteral("'01'"), QStringLiteral("KG")},
                                           {QStringLiteral("'02'"), tr("Tonelada")}}));
    // The lists are read for two columns. The combos use UF for both key and text, and
    // atualizaCodigosUF later takes CODIGO_ORGAO_SEFAZ from the same loaded rows, so that column
    // must stay in the select although no control shows it.
    for (TQuery *uf : {&Q_UFInicial, &Q_UFFinal})
        uf->SQL.SetText(QStringLiteral("select codigo_orgao_sefaz, uf from kaldo_mat.estado order by uf"));
    Q_TipoCarga.SQL.SetText(QStringLiteral("select codigo, descricao from kaldo_fis.v_tipo_carga order by codigo"));

    // Q_Documentos and Q_Totais get their statements in montaDocumentos.
    Q_Motorista.SQL.SetText(QStringLiteral("select m.*, f.codigo_funcionario\n"
                                           "  from kaldo_fis.mdfe_motorista m\n"
                                           "  join kaldo_rh.v_funcionario_ativo f on f.id_entidade = m.id_entidade\n"
                                           " where m.id_mdfe = :id_mdfe\n"
                                           " order by m.id_mdfe_motorista"));
    // codigo_funcionario comes from the join in the select and is not stored. The stored link is
    // ID_ENTIDADE, which Q_MotoristaBeforePost fills from the employee code. The CPF field carries
    // an edit mask, hence the kaldo.so_numero call around it on both insert and update.
    Upd_Motorista.InsertSQL.SetText(QStringLiteral(
        "insert into kaldo_fis.mdfe_motorista (id_mdfe_motorista, id_mdfe, id_entidade, nome, cpf)\n"
        "values (:ID_MDFE_MOTORISTA, :ID_MDFE, :ID_ENTIDADE, :NOME, kaldo.so_numero(:CPF))"));
    // The :OLD_ parameter is the key as the row was read, so the statement finds the stored row
    // whatever the current field values are. The other child updates and deletes follow the same
    // pattern.
    Upd_Motorista.ModifySQL.SetText(QStringLiteral(
        "update kaldo_fis.mdfe_motorista set id_entidade = :ID_ENTIDADE, nome = :NOME, cpf = kaldo.so_numero(:CPF)\n"
        " where id_mdfe_motorista = :OLD_ID_MDFE_MOTORISTA"));
    Upd_Motorista.DeleteSQL.SetText(
        QStringLiteral("delete from kaldo_fis.mdfe_motorista where id_mdfe_motorista = :OLD_ID_MDFE_MOTORISTA"));
    // Reads one vehicle for leVeiculo. The filter on 'A' makes an inactive vehicle look the same
    // as an unknown one to the callers, and the left join keeps a vehicle that has no owner. The
    // alias desc_propritario is read under this exact spelling by mostraVeiculo, so the two must
    // change together.
    Q_BuscaVeiculo.SQL.SetText(QStringLiteral(
        "select v.codigo_equipamento, substr(kaldo_fro.descricao_equipamento(v.codigo_equipamento), 1, 30) descricao_veiculo,\n"
        "       v.rntrc, v.tipo_rodado, v.numero_placa placa, v.renavam, p.descricao desc_propritario\n"
        "  from kaldo_fro.equipamento v\n"
        "  left join kaldo_fro.proprietario p on p.codigo_proprietario = v.codigo_proprietario\n"
        " where v.codigo_equipamento = :veiculo and v.ativo_inativo = 'A'"));

    // A null amount reads as 0, and since the update writes VALOR back, changing such a row stores
    // 0 in place of the null.
    Q_ValePedagio.SQL.SetText(QStringLiteral(
        "select v.id_mdfe_vale_pedagio, v.id_mdfe, v.vale_pedagio_fornecedor_cnpj, v.vale_pedagio_responsavel_cnpj,\n"
        "       v.vale_pedagio_num_comprovante, coalesce(v.valor, 0) valor, v.tipo, v.combinacao_veicular\n"
        "  from kaldo_fis.mdfe_vale_pedagio v where v.id_mdfe = :id_mdfe order by v.id_mdfe_vale_pedagio"));
    Upd_ValePedagio.InsertSQL.SetText(QStringLiteral(
        "insert into kaldo_fis.mdfe_vale_pedagio (id_mdfe_vale_pedagio, id_mdfe, vale_pedagio_fornecedor_cnpj,\n"
        "  vale_pedagio_responsavel_cnpj, vale_pedagio_num_comprovante, valor, tipo, combinacao_veicular)\n"
        "values (:ID_MDFE_VALE_PEDAGIO, :ID_MDFE, :VALE_PEDAGIO_FORNECEDOR_CNPJ, :VALE_PEDAGIO_RESPONSAVEL_CNPJ,\n"
        "  :VALE_PEDAGIO_NUM_COMPROVANTE, :VALOR, :TIPO, :COMBINACAO_VEICULAR)"));
    Upd_ValePedagio.ModifySQL.SetText(QStringLiteral(
        "update kaldo_fis.mdfe_vale_pedagio set vale_pedagio_fornecedor_cnpj = :VALE_PEDAGIO_FORNECEDOR_CNPJ,\n"
        "  vale_pedagio_responsavel_cnpj = :VALE_PEDAGIO_RESPONSAVEL_CNPJ,\n"
        "  vale_pedagio_num_comprovante = :VALE_PEDAGIO_NUM_COMPROVANTE, valor = :VALOR, tipo = :TIPO,\n"
        "  combinacao_veicular = :COMBINACAO_VEICULAR\n"
        " where id_mdfe_vale_pedagio = :OLD_ID_MDFE_VALE_PEDAGIO"));
    Upd_ValePedagio.DeleteSQL.SetText(
        QStringLiteral("delete from kaldo_fis.mdfe_vale_pedagio where id_mdfe_vale_pedagio = :OLD_ID_MDFE_VALE_PEDAGIO"));
    // descricao_responsavel is worked out for display and appears in neither the insert nor the
    // update. Codes 1 and 4 give the issuer's text, 2 and 5 the service taker's, and another code
    // gives null.
    Q_mdfe_seguro.SQL.SetText(QStringLiteral(
        "select s.*, case when s.responsavel_seguro in (1, 4) then 'Emitente do MDF-e'\n"
        "                 when s.responsavel_seguro in (2, 5) then 'Tomador de Serviço' end descricao_responsavel\n"
        "  from kaldo_fis.mdfe_seguro s where s.id_mdfe = :id_mdfe order by s.id_mdfe_seguro"));
    Upd_Seguro.InsertSQL.SetText(QStringLiteral(
        "insert into kaldo_fis.mdfe_seguro (id_mdfe_seguro, id_mdfe, responsavel_seguro, nome_seguradora,\n"
        "  cnpj_seguradora, numero_apolice, numero_averbacao, cnpj_responsavel)\n"
        "values (:ID_MDFE_SEGURO, :ID_MDFE, :RESPONSAVEL_SEGURO, :NOME_SEGURADORA, :CNPJ_SEGURADORA,\n"
        "  :NUMERO_APOLICE, :NUMERO_AVERBACAO, :CNPJ_RESPONSAVEL)"));
    Upd_Seguro.ModifySQL.SetText(QStringLiteral(
        "update kaldo_fis.mdfe_seguro set responsavel_seguro = :RESPONSAVEL_SEGURO, nome_seguradora = :NOME_SEGURADORA,\n"
        "  cnpj_seguradora = :CNPJ_SEGURADORA, numero_apolice = :NUMERO_APOLICE, numero_averbacao = :NUMERO_AVERBACAO,\n"
        "  cnpj_responsavel = :CNPJ_RESPONSAVEL\n"
        " where id_mdfe_seguro = :OLD_ID_MDFE_SEGURO"));
    Upd_Seguro.DeleteSQL.SetText(QStringLiteral("delete from kaldo_fis.mdfe_seguro where id_mdfe_seguro = :OLD_ID_MDFE_SEGURO"));
    Q_Contratante.SQL.SetText(QStringLiteral("select c.* from kaldo_fis.mdfe_contratante c where c.id_mdfe = :id_mdfe"
                                             " order by c.id_mdfe_contratante"));
    Upd_Contratante.InsertSQL.SetText(QStringLiteral(
        "insert into kaldo_fis.mdfe_contratante (id_mdfe_contratante, id_mdfe, cnpj_contratante, cpf_contratante,\n"
        "  id_estrangeiro, nome_contratante, numero_contrato, valor_global_contrato)\n"
        "values (:ID_MDFE_CONTRATANTE, :ID_MDFE, :CNPJ_CONTRATANTE, :CPF_CONTRATANTE, :ID_ESTRANGEIRO,\n"
        "  :NOME_CONTRATANTE, :NUMERO_CONTRATO, :VALOR_GLOBAL_CONTRATO)"));
    Upd_Contratante.ModifySQL.SetText(QStringLiteral(
        "update kaldo_fis.mdfe_contratante set cnpj_contratante = :CNPJ_CONTRATANTE, cpf_contratante = :CPF_CONTRATANTE,\n"
        "  id_estrangeiro = :ID_ESTRANGEIRO, nome_contratante = :NOME_CONTRATANTE, numero_contrato = :NUMERO_CONTRATO,\n"
        "  valor_global_contrato = :VALOR_GLOBAL_CONTRATO\n"
        " where id_mdfe_contratante = :OLD_ID_MDFE_CONTRATANTE"));
    Upd_Contratante.DeleteSQL.SetText(
        QStringLiteral("delete from kaldo_fis.mdfe_contratante where id_mdfe_contratante = :OLD_ID_MDFE_CONTRATANTE"));
    Q_MDfeCiot.SQL.SetText(QStringLiteral("select c.* from kaldo_fis.mdfe_ciot c where c.id_mdfe = :id_mdfe"
                                          " order by c.id_mdfe_ciot"));
    // A stored CIOT row is never changed, only added or removed.
    Upd_Ciot.InsertSQL.SetText(QStringLiteral(
        "insert into kaldo_fis.mdfe_ciot (id_mdfe_ciot, id_mdfe, cnpj_responsavel_ciot, registro_ciot)\n"
        "values (:ID_MDFE_CIOT, :ID_MDFE, :CNPJ_RESPONSAVEL_CIOT, :REGISTRO_CIOT)"));
    Upd_Ciot.DeleteSQL.SetText(QStringLiteral("delete from kaldo_fis.mdfe_ciot where id_mdfe_ciot = :OLD_ID_MDFE_CIOT"));
    // fantasia, nome_banco and desc_pagamento are there for display and are absent from the
    // statements below. The left joins keep a payment without a responsible entity or a bank. The
    // amounts and flags wrapped in coalesce read as 0 when null and are written back that way when
    // the row is changed.
    Q_PagamentoFrete.SQL.SetText(QStringLiteral(
        "select p.id_mdfe_pagamento_frete, p.id_mdfe, p.id_responsavel_pagamento, p.tipo_pagamento,\n"
        "       p.valor_total_frete, p.cnpj_epef, p.codigo_banco, p.agencia, p.digito_agencia, p.chave_pix,\n"
        "       coalesce(p.valor_contrato, 0) valor_contrato, coalesce(p.valor_adiantamento, 0) valor_adiantamento,\n"
        "       coalesce(p.transporte_alto_desempenho, 0) transporte_alto_desempenho,\n"
        "       coalesce(p.permite_antecipar_adiantamento, 0) permite_antecipar_adiantamento,\n"
        "       coalesce(p.antecipacao_parcela, 0) antecipacao_parcela, e.fantasia, b.nome_banco,\n"
        "       case p.tipo_pagamento when 0 then 'Pagamento a Vista' when 1 then 'Pagamento a Prazo' end desc_pagamento\n"
        "  from kaldo_fis.mdfe_pagamento_frete p\n"
        "  left join kaldo_ven.entidade e on e.id_entidade = p.id_responsavel_pagamento\n"
        "  left join kaldo_fin.banco b on b.codigo_banco = p.codigo_banco\n"
        " where p.id_mdfe = :id_mdfe\n"
        " order by p.id_mdfe_pagamento_frete"));
    Upd_PagamentoFrete.InsertSQL.SetText(QStringLiteral(
        "insert into kaldo_fis.mdfe_pagamento_frete (id_mdfe_pagamento_frete, id_mdfe, id_responsavel_pagamento,\n"
        "  tipo_pagamento, valor_total_frete, cnpj_epef, codigo_banco, agencia, digito_agencia, chave_pix, valor_contrato,\n"
        "  valor_adiantamento, transporte_alto_desempenho, permite_antecipar_adiantamento, antecipacao_parcela)\n"
        "values (:ID_MDFE_PAGAMENTO_FRETE, :ID_MDFE, :ID_RESPONSAVEL_PAGAMENTO, :TIPO_PAGAMENTO, :VALOR_TOTAL_FRETE,\n"
        "  :CNPJ_EPEF, :CODIGO_BANCO, :AGENCIA, :DIGITO_AGENCIA, :CHAVE_PIX, :VALOR_CONTRATO, :VALOR_ADIANTAMENTO,\n"
        "  :TRANSPORTE_ALTO_DESEMPENHO, :PERMITE_ANTECIPAR_ADIANTAMENTO, :ANTECIPACAO_PARCELA)"));
    Upd_PagamentoFrete.ModifySQL.SetText(QStringLiteral(
        "update kaldo_fis.mdfe_pagamento_frete set id_responsavel_pagamento = :ID_RESPONSAVEL_PAGAMENTO,\n"
        "  tipo_pagamento = :TIPO_PAGAMENTO, valor_total_frete = :VALOR_TOTAL_FRETE, cnpj_epef = :CNPJ_EPEF,\n"
        "  codigo_banco = :CODIGO_BANCO, agencia = :AGENCIA, digito_agencia = :DIGITO_AGENCIA, chave_pix = :CHAVE_PIX,\n"
        "  valor_contrato = :VALOR_CONTRATO, valor_adiantamento = :VALOR_ADIANTAMENTO,\n"
        "  transporte_alto_desempenho = :TRANSPORTE_ALTO_DESEMPENHO,\n"
        "  permite_antecipar_adiantamento = :PERMITE_ANTECIPAR_ADIANTAMENTO, antecipacao_parcela = :ANTECIPACAO_PARCELA\n"
        " where id_mdfe_pagamento_frete = :OLD_ID_MDFE_PAGAMENTO_FRETE"));
    Upd_PagamentoFrete.DeleteSQL.SetText(QStringLiteral(
        "delete from kaldo_fis.mdfe_pagamento_frete where id_mdfe_pagamento_frete = :OLD_ID_MDFE_PAGAMENTO_FRETE"));
    Q_Lacre.SQL.SetText(QStringLiteral("select l.* from kaldo_fis.mdfe_lacre l where l.id_mdfe = :id_mdfe"
                                       " order by l.id_mdfe_lacre"));
    Upd_Lacre.InsertSQL.SetText(QStringLiteral("insert into kaldo_fis.mdfe_lacre (id_mdfe_lacre, id_mdfe, lacre)\n"
                                               "values (:ID_MDFE_LACRE, :ID_MDFE, :LACRE)"));
    Upd_Lacre.ModifySQL.SetText(QStringLiteral("update kaldo_fis.mdfe_lacre set lacre = :LACRE"
                                               " where id_mdfe_lacre = :OLD_ID_MDFE_LACRE"));
    Upd_Lacre.DeleteSQL.SetText(QStringLiteral("delete from kaldo_fis.mdfe_lacre where id_mdfe_lacre = :OLD_ID_MDFE_LACRE"));
    // The state's name comes from a left join on the UF, so a route row whose UF is not in the
    // state table still shows, with an empty name. A newly appended row has no name until the
    // query is read again.
    Q_Percurso.SQL.SetText(QStringLiteral("select p.*, e.nome estado\n"
                                          "  from kaldo_fis.mdfe_uf_percurso p\n"
                                          "  left join kaldo_mat.estado e on e.uf = p.uf\n"
                                          " where p.id_mdfe = :id_mdfe\n"
                                          " order by p.id_mdfe_uf_percurso"));
    // Route rows have an insert and a delete statement but no update, in step with the page's two
    // buttons: a wrong state is removed and added anew.
    Upd_Percurso.InsertSQL.SetText(QStringLiteral(
        "insert into kaldo_fis.mdfe_uf_percurso (id_mdfe_uf_percurso, id_mdfe, uf, uf_codigo)\n"
        "values (:ID_MDFE_UF_PERCURSO, :ID_MDFE, :UF, :UF_CODIGO)"));
    Upd_Percurso.DeleteSQL.SetText(
        QStringLiteral("delete from kaldo_fis.mdfe_uf_percurso where id_mdfe_uf_percurso = :OLD_ID_MDFE_UF_PERCURSO"));

    // With cached updates a Post or Delete on a child stays in memory until ApplyUpdates sends it
    // through the paired update object; gravaImediato does that for the route states. Q_Documentos
    // is paired here although its SQL arrives later, in montaDocumentos. A new child table needs
    // its pair in this list, or its changes have no statements to run.
    const std::pair<TQuery *, TUpdateSQL *> filhos[] = {
        {&Q_Documentos, &Upd_Documentos}, {&Q_Motorista, &Upd_Motorista}, {&Q_ValePedagio, &Upd_ValePedagio},
        {&Q_mdfe_seguro, &Upd_Seguro},    {&Q_Contratante, &Upd_Contratante}, {&Q_MDfeCiot, &Upd_Ciot},
        {&Q_Lacre, &Upd_Lacre},           {&Q_Percurso, &Upd_Percurso}, {&Q_PagamentoFrete, &Upd_PagamentoFrete}};
    for (const auto &[q, u] : filhos) {
        q->CachedUpdates = true;
        q->UpdateObject = u;
    }

    // These sources must exist before montaTela runs, because the combos and grids take the
    // pointers as they are built.
    ds_TipoEmitente = fonte(Q_TipoEmitente);
    ds_Modalidade = fonte(Q_Modalidade);
    ds_TipoTransportador = fonte(Q_TipoTransportador);
    ds_UnidadeMedida = fonte(Q_UnidadeMedida);
    ds_UFInicial = fonte(Q_UFInicial);
    ds_UFFinal = fonte(Q_UFFinal);
    ds_TipoCarga = fonte(Q_TipoCarga);
    ds_Documentos = fonte(Q_Documentos);
    ds_Motorista = fonte(Q_Motorista);
    ds_ValePedagio = fonte(Q_ValePedagio);
    DS_mdfe_seguro = fonte(Q_mdfe_seguro);
    ds_Contratante = fonte(Q_Contratante);
    ds_Ciot = fonte(Q_MDfeCiot);
    ds_PagamentoFrete = fonte(Q_PagamentoFrete);
    ds_Lacre = fonte(Q_Lacre);
    ds_Percurso = fonte(Q_Percurso);

    // The fields get their mask after each opening of the query. MASK_CPF is read from the
    // configuration in FormShow before reabreFilhos opens this query; in the reverse order the
    // first list of drivers would be opened without the configured mask.
    Q_Motorista.AfterOpen = [this](TDataSet &d) {
        if (TField *cpf = d.FindField(QStringLiteral("CPF")))
            cpf->EditMask = MASK_CPF;
    };
    // A new driver row gets its key and its manifest here, and the employee code is checked as the
    // row is posted. The dialog that edits the row works on the same dataset, so these rules hold
    // for it too.
    Q_Motorista.AfterInsert = [this](TDataSet &) { Q_MotoristaAfterInsert(); };
    Q_Motorista.BeforePost = [this](TDataSet &) { Q_MotoristaBeforePost(); };
    Q_Lacre.AfterInsert = [this](TDataSet &) { Q_LacreAfterInsert(); };
}

// Layout --------------------------------------------------------------------

void TF_MDFeDetalhe::montaTela()
{
    b_Fechar = ToolBar.AddButton(QStringLiteral("b_Fechar"), tr("&Liberar Emissão"), tr("Liberar a Emissão"));
    connect(b_Fechar, &QToolButton::clicked, this, Guard([this] { b_FecharClick(); }));

    auto *raiz = new QVBoxLayout(Client());
    pnlPrincipal = new QWidget(Client());
    pnlPrincipal->setObjectName(QStringLiteral("pnlPrincipal"));
    raiz->addWidget(pnlPrincipal);
    auto *principal = new QVBoxLayout(pnlPrincipal);
    // The client's layout gives the margin once: the page fits a 768-pixel
    // screen.
    principal->setContentsMargins(0, 0, 0, 0);

    // Builds an edit bound to a header field. A read-only one is also taken out of the tab order
    // and painted in the menu colour, so typing moves from one editable field to the next.
    // habilitarControles later leaves the colour of read-only edits alone.
    auto edit = [this](QWidget *parent, const char *nome, const char *campo, bool somenteLeitura = false) {
        auto *e = new TDBEdit(parent);
        e->setObjectName(QString::fromLatin1(nome));
        e->SetDataSource(DS_MainTable);
        e->SetDataField(QString::fromLatin1(campo));
        if (somenteLeitura) {
            e->SetReadOnly(true);
            e->SetTabStop(false);
            e->SetColor(clMenu);
        }
        return e;
    };
    // The header field named by campo stores the list's key column, while the box shows the other
    // one: TIPO_EMITENTE holds 2 and the box reads "Transportador de Carga Própria".
    auto combo = [this](QWidget *parent, const char *nome, const char *campo, TDataSource *lista, const char *chave,
                        const char *mostra) {
        auto *c = new TDBLookupComboBox(parent);
        c->setObjectName(QString::fromLatin1(nome));
        c->SetDataSource(DS_MainTable);
        c->SetDataField(QString::fromLatin1(campo));
        c->SetListSource(lista, QString::fromLatin1(chave), QString::fromLatin1(mostra));
        return c;
    };
    auto rotulo = [](QWidget *parent, const QString &texto) { return new QLabel(texto, parent); };

    // Top panel
    pnlCabecalho = new QWidget(pnlPrincipal);
    pnlCabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
    principal->addWidget(pnlCabecalho);
    auto *topo = new QGridLayout(pnlCabecalho);
    topo->setContentsMargins(0, 0, 0, 0);
    dbeEmpresa = edit(pnlCabecalho, "dbeEmpresa", "CODIGO_EMPRESA", true);
    edtEmitente = edit(pnlCabecalho, "edtEmitente", "EMITENTE_CODIGO_ENTIDADE");
    btnPesquisaEntidade = botao(pnlCabecalho, "btnPesquisaEntidade");
    // The issuer's data in this panel is a copy held in the manifest's own row, written by
    // carregarEmitente when the issuer's code is accepted. It is read-only here so that the copy
    // changes only together with the code.
    dbtEmitenteNome = edit(pnlCabecalho, "dbtEmitenteNome", "EMITENTE_RAZAO_SOCIAL", true);
    dbtEmitenteCNPJ = edit(pnlCabecalho, "dbtEmitenteCNPJ", "EMITENTE_CNPJ", true);
    dbtEmitenteIE = edit(pnlCabecalho, "dbtEmitenteIE", "EMITENTE_INSCRICAO_ESTADUAL", true);
    dbtEmitenteCEP = edit(pnlCabecalho, "dbtEmitenteCEP", "EMITENTE_CEP", true);
    dbtEmitenteEndereco = edit(pnlCabecalho, "dbtEmitenteEndereco", "EMITENTE_ENDERECO", true);
    dbtEmitenteNumero = edit(pnlCabecalho, "dbtEmitenteNumero", "EMITENTE_ENDERECO_NUMERO", true);
    dbtEmitenteBairro = edit(pnlCabecalho, "dbtEmitenteBairro", "EMITENTE_BAIRRO", true);
    dbtEmitenteCidade = edit(pnlCabecalho, "dbtEmitenteCidade", "EMITENTE_MUNICIPIO_NOME", true);
    dbtEmitenteUF = edit(pnlCabecalho, "dbtEmitenteUF", "EMITENTE_UF", true);
    dbtEmitentePais = edit(pnlCabecalho, "dbtEmitentePais", "EMITENTE_PAIS", true);
    dbeChaveAcesso = edit(pnlCabecalho, "dbeChaveAcesso", "CHAVE_ACESSO", true);
    edtCodigoCategoria = edit(pnlCabecalho, "edtCodigoCategoria", "SEQUENCIAL_CATEGORIA_PEDIDO");
    btnPesquisaCategoria = botao(pnlCabecalho, "btnPesquisaCategoria");
    dbtCategoria = edit(pnlCabecalho, "dbtCategoria", "DESC_CATEGORIA_PEDIDO", true);
    topo->addWidget(rotulo(pnlCabecalho, tr("Empresa")), 0, 0);
    topo->addWidget(dbeEmpresa, 0, 1);
    topo->addWidget(rotulo(pnlCabecalho, tr("Emitente")), 1, 0);
    topo->addWidget(edtEmitente, 1, 1);
    topo->addWidget(btnPesquisaEntidade, 1, 2);
    topo->addWidget(dbtEmitenteNome, 1, 3, 1, 3);
    topo->addWidget(rotulo(pnlCabecalho, tr("CNPJ")), 2, 0);
    topo->addWidget(dbtEmitenteCNPJ, 2, 1);
    topo->addWidget(rotulo(pnlCabecalho, tr("IE")), 2, 2);
    topo->addWidget(dbtEmitenteIE, 2, 3);
    topo->addWidget(rotulo(pnlCabecalho, tr("CEP")), 2, 4);
    topo->addWidget(dbtEmitenteCEP, 2, 5);
    topo->addWidget(rotulo(pnlCabecalho, tr("Endereço")), 3, 0);
    topo->addWidget(dbtEmitenteEndereco, 3, 1, 1, 3);
    topo->addWidget(rotulo(pnlCabecalho, tr("Número")), 3, 4);
    topo->addWidget(dbtEmitenteNumero, 3, 5);
    topo->addWidget(rotulo(pnlCabecalho, tr("Bairro")), 4, 0);
    topo->addWidget(dbtEmitenteBairro, 4, 1);
    topo->addWidget(rotulo(pnlCabecalho, tr("Cidade")), 4, 2);
    topo->addWidget(dbtEmitenteCidade, 4, 3);
    topo->addWidget(rotulo(pnlCabecalho, tr("UF")), 4, 4);
    topo->addWidget(dbtEmitenteUF, 4, 5);
    topo->addWidget(rotulo(pnlCabecalho, tr("País")), 5, 0);
    topo->addWidget(dbtEmitentePais, 5, 1);
    topo->addWidget(rotulo(pnlCabecalho, tr("Chave de Acesso")), 5, 2);
    topo->addWidget(dbeChaveAcesso, 5, 3, 1, 3);
    topo->addWidget(rotulo(pnlCabecalho, tr("Categoria")), 6, 0);
    topo->addWidget(edtCodigoCategoria, 6, 1);
    topo->addWidget(btnPesquisaCategoria, 6, 2);
    topo->addWidget(dbtCategoria, 6, 3, 1, 3);
    topo->setColumnStretch(3, 1);

    pgcMDFe = new QTabWidget(pnlPrincipal);
    pgcMDFe->setObjectName(QStringLiteral("pgcMDFe"));
    principal->addWidget(pgcMDFe);
    // Creates a page, names it and adds it to its tab widget. The order of the calls is the order
    // of the tabs; the handlers compare page pointers, not indexes, so tabs can be moved without
    // touching them.
    auto pagina = [](QTabWidget *pai, const char *nome, const QString &titulo) {
        auto *w = new QWidget(pai);
        w->setObjectName(QString::fromLatin1(nome));
        pai->addTab(w, titulo);
        return w;
    };
    tabDados = pagina(pgcMDFe, "tabDados", tr("Dados"));
    tabDocumentos = pagina(pgcMDFe, "tabDocumentos", tr("Documentos"));
    tabTransporte = pagina(pgcMDFe, "tabTransporte", tr("Transporte"));
    tabTotais = pagina(pgcMDFe, "tabTotais", tr("Totais"));
    tabObservacoes = pagina(pgcMDFe, "tabObservacoes", tr("Observações"));

    // Page "Dados"
    auto *dados = new QGridLayout(tabDados);
    dbeSerie = edit(tabDados, "dbeSerie", "SERIE", true);
    dbeNumero = edit(tabDados, "dbeNumero", "NUMERO_MDFE", true);
    dtpDataEmissao = new TcxDBDateEdit(tabDados);
    dtpDataEmissao->setObjectName(QStringLiteral("dtpDataEmissao"));
    dtpDataEmissao->SetDataSource(DS_MainTable);
    dtpDataEmissao->SetDataField(QStringLiteral("DATA_EMISSAO"));
    lcbModalidade = combo(tabDados, "lcbModalidade", "MODALIDADE_TRANSPORTE", ds_Modalidade, "CODIGO", "DESCRICAO");
    dbeFormaEmissao = edit(tabDados, "dbeFormaEmissao", "DESC_FORMA_EMISSAO", true);
    dtpDataSaida = new TcxDBDateEdit(tabDados);
    dtpDataSaida->setObjectName(QStringLiteral("dtpDataSaida"));
    dtpDataSaida->SetDataSource(DS_MainTable);
    dtpDataSaida->SetDataField(QStringLiteral("DATA_SAIDA"));
    lcbTipoEmitente = combo(tabDados, "lcbTipoEmitente", "TIPO_EMITENTE", ds_TipoEmitente, "CODIGO", "DESCRICAO");
    // The combos for the first and last state write the two-letter UF alone. The matching numeric
    // code of each is filled by atualizaCodigosUF when the header is saved.
    lcbUFFinal = combo(tabDados, "lcbUFFinal", "UF_DESCARREGAMENTO_FINAL", ds_UFFinal, "UF", "UF");
    lcbTipoTransportador =
        combo(tabDados, "lcbTipoTransportador", "TIPO_TRANSPORTADOR", ds_TipoTransportador, "CODIGO", "DESCRICAO");
    edtCEPFinal = edit(tabDados, "edtCEPFinal", "CEP_FINAL");
    btnCEPFinal = botao(tabDados, "btnCEPFinal");
    lcbTipoCarga = combo(tabDados, "lcbTipoCarga", "TIPO_CARGA", ds_TipoCarga, "CODIGO", "DESCRICAO");
    edtProdutoPredominante = edit(tabDados, "edtProdutoPredominante", "CODIGO_PRODUTO");
    btnProdutoPredominante = botao(tabDados, "btnProdutoPredominante");
    // The description, the classification and the GTIN can be typed only while no registered
    // product is given; habilitarProdutoPredominante switches them between typed and read-only.
    edtDescricaoProduto = edit(tabDados, "edtDescricaoProduto", "PRODUTO_PREDOMINANTE");
    edtClassificacaoFiscal = edit(tabDados, "edtClassificacaoFiscal", "CODIGO_CLASSIFICACAO");
    btnClassificacaoFiscal = botao(tabDados, "btnClassificacaoFiscal");
    dbtClassificacaoFiscal = edit(tabDados, "dbtClassificacaoFiscal", "DESCRICAO_CLASSIFICACAO_FISCAL", true);
    dbtNCM = edit(tabDados, "dbtNCM", "CODIGO_NCM", true);
    edtGTIN = edit(tabDados, "edtGTIN", "GTIN");
    // A GTIN is digits only; the postal codes' masks and the numeric fields
    // refuse letters on their own.
    edtGTIN->SetSomenteDigitos(true);
    pnlCarregamento = new QGroupBox(tr("Carregamento"), tabDados);
    pnlCarregamento->setObjectName(QStringLiteral("pnlCarregamento"));
    auto *carregamento = new QHBoxLayout(pnlCarregamento);
    lcbUFInicial = combo(pnlCarregamento, "lcbUFInicial", "UF_CARREGAMENTO_INICIAL", ds_UFInicial, "UF", "UF");
    edtCEPInicial = edit(pnlCarregamento, "edtCEPInicial", "CEP_INICIAL");
    btnCEP_INICIAL = botao(pnlCarregamento, "btnCEP_INICIAL");
    carregamento->addWidget(rotulo(pnlCarregamento, tr("UF Inicial")));
    carregamento->addWidget(lcbUFInicial);
    carregamento->addWidget(rotulo(pnlCarregamento, tr("CEP Inicial")));
    carregamento->addWidget(edtCEPInicial);
    carregamento->addWidget(btnCEP_INICIAL);
    // Two columns of short fields, then the product and its fiscal
    // classification across the page, then the loading panel: the page
    // fits a 768-pixel screen under the header panel.
    auto *curtos = new QGridLayout;
    auto *serieNumero = new QHBoxLayout;
    serieNumero->addWidget(dbeSerie);
    serieNumero->addWidget(dbeNumero, 2);
    // The loop below reads this array and the next side by side with a fixed bound of 4. A field
    // added to one side needs a partner on the other and a new bound.
    const std::pair<QString, QWidget *> esquerda[] = {
        {tr("Data Emissão"), dtpDataEmissao}, {tr("Modalidade"), lcbModalidade},
        {tr("Forma Emissão"), dbeFormaEmissao}, {tr("Tipo Emitente"), lcbTipoEmitente}};
    const std::pair<QString, QWidget *> direita[] = {
        {tr("Data Saída"), dtpDataSaida}, {tr("Tipo Transportador"), lcbTipoTransportador},
        {tr("UF Final"), lcbUFFinal}, {tr("Tipo Carga"), lcbTipoCarga}};
    curtos->addWidget(rotulo(tabDados, tr("Série / Número")), 0, 0);
    curtos->addLayout(serieNumero, 0, 1);
    auto *cepFinal = new QHBoxLayout;
    cepFinal->addWidget(edtCEPFinal);
    cepFinal->addWidget(btnCEPFinal);
    curtos->addWidget(rotulo(tabDados, tr("CEP Final")), 0, 2);
    curtos->addLayout(cepFinal, 0, 3);
    // Row 0 already holds the series, the number and the final postal code, so the pairs take rows
    // 1 to 4. The loop leaves linha at 5, which is where the GTIN goes.
    int linha = 1;
    for (int i = 0; i < 4; ++i, ++linha) {
        curtos->addWidget(rotulo(tabDados, esquerda[i].first), linha, 0);
        curtos->addWidget(esquerda[i].second, linha, 1);
        curtos->addWidget(rotulo(tabDados, direita[i].first), linha, 2);
        curtos->addWidget(direita[i].second, linha, 3);
    }
    curtos->addWidget(rotulo(tabDados, tr("GTIN")), linha, 0);
    curtos->addWidget(edtGTIN, linha, 1);
    curtos->setColumnStretch(1, 1);
    curtos->setColumnStretch(3, 1);
    // The block of short fields fills row 0 of the page's grid across its five columns, so linha
    // starts again at 1 for the rows placed directly in that grid.
    dados->addLayout(curtos, 0, 0, 1, 5);
    linha = 1;
    // Puts the label in column 0 and the controls from column 1 on, then moves linha down through
    // its reference. In the product row the code is in column 1, the button in 2 and the
    // description in 3; the classification row adds the NCM in column 4.
    auto linhaDados = [&](const QString &texto, std::initializer_list<QWidget *> controles) {
        dados->addWidget(rotulo(tabDados, texto), linha, 0);
        int coluna = 1;
        for (QWidget *c : controles)
            dados->addWidget(c, linha, coluna++);
        ++linha;
    };
    linhaDados(tr("Produto Predominante"), {edtProdutoPredominante, btnProdutoPredominante, edtDescricaoProduto});
    linhaDados(tr("Classificação Fiscal"), {edtClassificacaoFiscal, btnClassificacaoFiscal, dbtClassificacaoFiscal, dbtNCM});
    dados->addWidget(pnlCarregamento, linha, 0, 1, 5);
    // After the two rows above, linha is 3: the loading panel sits in row 3 and the empty row 4
    // takes the spare height, so the fields stay together at the top.
    dados->setRowStretch(linha + 1, 1);
    // The descriptions take the room there is, and some at least; a longer
    // one ends in an ellipsis with the whole text as tool tip.
    dados->setColumnStretch(3, 1);
    for (QWidget *descricao : {static_cast<QWidget *>(edtDescricaoProduto), static_cast<QWidget *>(dbtClassificacaoFiscal)})
        descricao->setMinimumWidth(descricao->fontMetrics().averageCharWidth() * 40);

    // Page "Documentos"
    auto *documentos = new QVBoxLayout(tabDocumentos);
    // A bare tab bar without pages: one grid serves the three kinds of document, and the chosen
    // tab's index (0 CTe, 1 CT Papel, 2 NFe) goes to filtrarDocumentos. The order of the tabs is
    // therefore part of that method's contract.
    tbcDocumentos = new QTabBar(tabDocumentos);
    tbcDocumentos->setObjectName(QStringLiteral("tbcDocumentos"));
    tbcDocumentos->addTab(tr("CTe"));
    tbcDocumentos->addTab(tr("CT Papel"));
    tbcDocumentos->addTab(tr("NFe"));
    documentos->addWidget(tbcDocumentos);
    grdDocumentos = grade(tabDocumentos, "grdDocumentos", ds_Documentos);
    documentos->addWidget(grdDocumentos);
    btnInserirDocumento = botao(tabDocumentos, "btnInserirDocumento", tr("Inclui"));
    btnAlterarDocumento = botao(tabDocumentos, "btnAlterarDocumento", tr("Altera"));
    btnExcluirDocumento = botao(tabDocumentos, "btnExcluirDocumento", tr("Exclui"));
    linhaDeBotoes(*documentos, {btnInserirDocumento, btnAlterarDocumento, btnExcluirDocumento});

    // Page "Transporte"
    auto *transporte = new QVBoxLayout(tabTransporte);
    pgcTransporte = new QTabWidget(tabTransporte);
    pgcTransporte->setObjectName(QStringLiteral("pgcTransporte"));
    transporte->addWidget(pgcTransporte);
    tabVeiculo = pagina(pgcTransporte, "tabVeiculo", tr("Veículo"));
    tabValePedagio = pagina(pgcTransporte, "tabValePedagio", tr("Vale Pedágio"));
    tabPercurso = pagina(pgcTransporte, "tabPercurso", tr("Percurso"));
    tabContratante = pagina(pgcTransporte, "tabContratante", tr("Contratante"));
    tabSeguro = pagina(pgcTransporte, "tabSeguro", tr("Seguro"));
    tabPagamentoFrete = pagina(pgcTransporte, "tabPagamentoFrete", tr("Pagamento de Frete"));

    auto *veiculos = new QGridLayout(tabVeiculo);
    // i is the array index from 0 and n the position from 1; the handlers take n. Both are
    // captured by value, because the connections run long after the loop has ended.
    for (int i = 0; i < 4; ++i) {
        const int n = i + 1;
        // The first position has no number in its name: "edtVeiculo", then "edtVeiculo2" to
        // "edtVeiculo4". The byte array returned here is a temporary whose constData stays valid
        // until the end of the calling statement, which is long enough because the helpers turn it
        // into a QString at once.
        auto nome = [n](const char *prefixo) { return QStringLiteral("%1%2").arg(QString::fromLatin1(prefixo)).arg(n == 1 ? QString() : QString::number(n)).toLatin1(); };
        edtVeiculo[i] = edit(tabVeiculo, nome("edtVeiculo").constData(), kCampoVeiculo[i]);
        btnVeiculo[i] = botao(tabVeiculo, nome("btnVeiculo").constData());
        dbtVeiculoNome[i] = edit(tabVeiculo, nome("dbtVeiculoNome").constData(), campoVeiculo(n, "NOME").toLatin1().constData(), true);
        dbtVeiculoPlaca[i] = edit(tabVeiculo, nome("dbtVeiculoPlaca").constData(), campoVeiculo(n, "PLACA").toLatin1().constData(), true);
        dbtVeiculoRenavam[i] = edit(tabVeiculo, nome("dbtVeiculoRenavam").constData(), campoVeiculo(n, "RENAVAM").toLatin1().constData(), true);
        dbtVeiculoProprietario[i] = edit(tabVeiculo, nome("dbtVeiculoProprietario").constData(), campoVeiculo(n, "PROPRIETARIO").toLatin1().constData(), true);
        lblPlaca[i] = rotulo(tabVeiculo, tr("Placa"));
        lblRenavam[i] = rotulo(tabVeiculo, tr("Renavan"));
        lblProprietario[i] = rotulo(tabVeiculo, tr("Proprietário"));
        lblPlaca[i]->setObjectName(QString::fromLatin1(nome("lblPlaca")));
        lblRenavam[i]->setObjectName(QString::fromLatin1(nome("lblRenavam")));
        lblProprietario[i]->setObjectName(QString::fromLatin1(nome("lblProprietario")));
        // One row per vehicle position, so the page fits a 768-pixel screen.
        veiculos->addWidget(rotulo(tabVeiculo, i == 0 ? tr("Veículo Tração") : tr("Reboque %1").arg(i)), i, 0);
        veiculos->addWidget(edtVeiculo[i], i, 1);
        veiculos->addWidget(btnVeiculo[i], i, 2);
        veiculos->addWidget(dbtVeiculoNome[i], i, 3);
        veiculos->addWidget(lblPlaca[i], i, 4);
        veiculos->addWidget(dbtVeiculoPlaca[i], i, 5);
        veiculos->addWidget(lblRenavam[i], i, 6);
        veiculos->addWidget(dbtVeiculoRenavam[i], i, 7);
        veiculos->addWidget(lblProprietario[i], i, 8);
        veiculos->addWidget(dbtVeiculoProprietario[i], i, 9);
        // The filter lets F3 in the edit press the position's lookup button, provided that button
        // is enabled.
        edtVeiculo[i]->installEventFilter(this);
        connect(btnVeiculo[i], &QToolButton::clicked, this, Guard([this, n] { btnVeiculoClick(n); }));
        // Qt emits textEdited for typing, not for text set by code, so the flag tells a vehicle
        // the user typed from one merely loaded. A vehicle picked in the search arrives through
        // the field, which is why btnVeiculoClick sets the flag itself.
        connect(edtVeiculo[i], &QLineEdit::textEdited, this, [this, i] {
            if (i == 0)
                m_veiculoAlterado = true;
        });
        if (i > 0)
            edtVeiculo[i]->OnExit = [this, n](QWidget &) { edtVeiculoReboqueExit(n); };
    }
    // Position 1 has an enter handler as well: it notes the vehicle before the change, which
    // edtVeiculoExit needs to decide whether the driver must be replaced. Trailers have no driver,
    // so an exit handler is enough for them.
    edtVeiculo[0]->OnEnter = [this](QWidget &) { edtVeiculoEnter(); };
    edtVeiculo[0]->OnExit = [this](QWidget &) { edtVeiculoExit(); };
    // Two different values stand side by side. The label shows the RNTRC of the vehicle's
    // register, set by edtVeiculoExit, and the edit beside it holds the manifest's own RNTRC
    // field; the one is not copied to the other here.
    lblRNTRCVeiculo = new QLabel(tabVeiculo);
    lblRNTRCVeiculo->setObjectName(QStringLiteral("lblRNTRCVeiculo"));
    edtRNTRC = edit(tabVeiculo, "edtRNTRC", "RNTRC");
    auto *rntrc = new QHBoxLayout;
    rntrc->addWidget(lblRNTRCVeiculo);
    rntrc->addSpacing(12);
    rntrc->addWidget(rotulo(tabVeiculo, tr("RNTRC")));
    rntrc->addWidget(edtRNTRC);
    rntrc->addStretch();
    veiculos->addWidget(rotulo(tabVeiculo, tr("RNTRC Veículo")), 4, 0);
    veiculos->addLayout(rntrc, 4, 1, 1, 9);
    veiculos->setColumnStretch(3, 2);
    veiculos->setColumnStretch(9, 1);
    pgcVeiculo = new QTabWidget(tabVeiculo);
    pgcVeiculo->setObjectName(QStringLiteral("pgcVeiculo"));
    // The four vehicles take rows 0 to 3 and the RNTRC row 4, so the driver and CIOT tabs start in
    // row 5 and span columns 0 to 9.
    veiculos->addWidget(pgcVeiculo, 5, 0, 1, 10);
    tabMotorista = pagina(pgcVeiculo, "tabMotorista", tr("Motorista"));
    tabCIOT = pagina(pgcVeiculo, "tabCIOT", tr("CIOT"));
    auto *motoristas = new QVBoxLayout(tabMotorista);
    grdMotorista = grade(tabMotorista, "grdMotorista", ds_Motorista);
    grdMotorista->AddColumn(QStringLiteral("CPF"), tr("CPF"), 120);
    grdMotorista->AddColumn(QStringLiteral("NOME"), tr("Nome"), 300);
    motoristas->addWidget(grdMotorista);
    btnInserirMot = botao(tabMotorista, "btnInserirMot", tr("Inclui"));
    btnAlterarMotorista = botao(tabMotorista, "btnAlterarMotorista", tr("Altera"));
    btnExcluiMot = botao(tabMotorista, "btnExcluiMot", tr("Exclui"));
    linhaDeBotoes(*motoristas, {btnInserirMot, btnAlterarMotorista, btnExcluiMot});
    auto *ciot = new QVBoxLayout(tabCIOT);
    grdCiot = grade(tabCIOT, "grdCiot", ds_Ciot);
    ciot->addWidget(grdCiot);

    auto *vales = new QVBoxLayout(tabValePedagio);
    grdValePedagio = grade(tabValePedagio, "grdValePedagio", ds_ValePedagio);
    vales->addWidget(grdValePedagio);
    btnInserirValePedagio = botao(tabValePedagio, "btnInserirValePedagio", tr("Inclui"));
    btnAlterarValePedagio = botao(tabValePedagio, "btnAlterarValePedagio", tr("Altera"));
    btnExcluirValePedagio = botao(tabValePedagio, "btnExcluirValePedagio", tr("Exclui"));
    linhaDeBotoes(*vales, {btnInserirValePedagio, btnAlterarValePedagio, btnExcluirValePedagio});

    auto *percurso = new QVBoxLayout(tabPercurso);
    grdPercurso = grade(tabPercurso, "grdPercurso", ds_Percurso);
    grdPercurso->AddColumn(QStringLiteral("UF_CODIGO"), tr("Código Sefaz"), 90);
    grdPercurso->AddColumn(QStringLiteral("UF"), tr("UF"), 40);
    grdPercurso->AddColumn(QStringLiteral("ESTADO"), tr("Estado"), 200);
    percurso->addWidget(grdPercurso);
    btnIncluiPercurso = botao(tabPercurso, "btnIncluiPercurso", tr("Inclui"));
    btnExcluiPercurso = botao(tabPercurso, "btnExcluiPercurso", tr("Exclui"));
    linhaDeBotoes(*percurso, {btnIncluiPercurso, btnExcluiPercurso});

    (new QVBoxLayout(tabContratante))->addWidget(grdContratante = grade(tabContratante, "grdContratante", ds_Contratante));
    (new QVBoxLayout(tabSeguro))->addWidget(grdSeguro = grade(tabSeguro, "grdSeguro", DS_mdfe_seguro));
    (new QVBoxLayout(tabPagamentoFrete))
        ->addWidget(grdPagamentoFrete = grade(tabPagamentoFrete, "grdPagamentoFrete", ds_PagamentoFrete));

    // Page "Totais": a form of short fields, each as wide as its values,
    // beside the seals.
    auto *totais = new QHBoxLayout(tabTotais);
    auto *formTotais = new QFormLayout;
    // Without this policy the form could stretch its fields to the width of the column, whatever
    // the widths worked out below.
    formTotais->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    dbeTotalCTe = edit(tabTotais, "dbeTotalCTe", "TOTAL_QUANTIDADE_CTE");
    dbeTotalCT = edit(tabTotais, "dbeTotalCT", "TOTAL_QUANTIDADE_CT");
    dbeTotalNFe = edit(tabTotais, "dbeTotalNFe", "TOTAL_QUANTIDADE_NFE");
    dbeTotalNF = edit(tabTotais, "dbeTotalNF", "TOTAL_QUANTIDADE_NF");
    dbeValorMercadoria = edit(tabTotais, "dbeValorMercadoria", "TOTAL_VALOR_MERCADORIA_TRANSP");
    lcbUnidade = combo(tabTotais, "lcbUnidade", "TOTAL_UNIDADE_MEDIDA_CARGA", ds_UnidadeMedida, "CODIGO", "DESCRICAO");
    dbePesoBruto = edit(tabTotais, "dbePesoBruto", "TOTAL_PESO_BRUTO_CARGA");
    const std::pair<QString, QWidget *> itensTotais[] = {
        {tr("Qtde. CTe"), dbeTotalCTe},    {tr("Qtde. CT"), dbeTotalCT},
        {tr("Qtde. NFe"), dbeTotalNFe},    {tr("Qtde. NF"), dbeTotalNF},
        {tr("Valor Mercadoria"), dbeValorMercadoria}, {tr("Unidade"), lcbUnidade},
        {tr("Peso Bruto"), dbePesoBruto}};
    for (const auto &[texto, controle] : itensTotais) {
        // Counts take a few digits, value and weight a formatted amount;
        // the unit list is as wide as its names.
        if (controle != lcbUnidade) {
            const bool quantidade = controle == dbeTotalCTe || controle == dbeTotalCT || controle == dbeTotalNFe
                                    || controle == dbeTotalNF;
            // The width is that of eight zeros for a count or eighteen for an amount in the
            // control's own font, plus 12 pixels, so it follows the font in use.
            controle->setFixedWidth(
                controle->fontMetrics().horizontalAdvance(QString(quantidade ? 8 : 18, QLatin1Char('0'))) + 12);
        }
        formTotais->addRow(rotulo(tabTotais, texto), controle);
    }
    auto *colunaTotais = new QVBoxLayout;
    colunaTotais->addLayout(formTotais);
    colunaTotais->addStretch();
    totais->addLayout(colunaTotais);
    grpLacres = new QGroupBox(tr("Lacres"), tabTotais);
    grpLacres->setObjectName(QStringLiteral("grpLacres"));
    auto *lacres = new QVBoxLayout(grpLacres);
    grdLacre = grade(grpLacres, "grdLacre", ds_Lacre);
    grdLacre->AddColumn(QStringLiteral("LACRE"), tr("Lacre"), 200);
    lacres->addWidget(grdLacre);
    btnIncluiLacre = botao(grpLacres, "btnIncluiLacre", tr("Inclui"));
    btnExcluiLacre = botao(grpLacres, "btnExcluiLacre", tr("Exclui"));
    linhaDeBotoes(*lacres, {btnIncluiLacre, btnExcluiLacre});
    totais->addWidget(grpLacres, 1);

    // Page "Observações"
    auto *observacoes = new QVBoxLayout(tabObservacoes);
    mmoObservacoes = new TDBMemo(tabObservacoes);
    mmoObservacoes->setObjectName(QStringLiteral("mmoObservacoes"));
    mmoObservacoes->SetDataSource(DS_MainTable);
    mmoObservacoes->SetDataField(QStringLiteral("INFORMACAO_COMPLEMENTAR"));
    mmoFisco = new TDBMemo(tabObservacoes);
    mmoFisco->setObjectName(QStringLiteral("mmoFisco"));
    mmoFisco->SetDataSource(DS_MainTable);
    mmoFisco->SetDataField(QStringLiteral("INFORMACAO_FISCO"));
    observacoes->addWidget(rotulo(tabObservacoes, tr("Observações Gerais")));
    observacoes->addWidget(mmoObservacoes);
    observacoes->addWidget(rotulo(tabObservacoes, tr("Informações Adicionais de Interesse do Fisco")));
    observacoes->addWidget(mmoFisco);

    // Handlers
    edtEmitente->OnExit = [this](QWidget &) { edtEmitenteExit(); };
    edtCodigoCategoria->OnExit = [this](QWidget &) { edtCodigoCategoriaExit(); };
    edtProdutoPredominante->OnExit = [this](QWidget &) { edtProdutoPredominanteExit(); };
    edtClassificacaoFiscal->OnExit = [this](QWidget &) { edtClassificacaoFiscalExit(); };
    edtCEPInicial->OnExit = [this](QWidget &) { edtCEPInicialExit(); };
    edtCEPFinal->OnExit = [this](QWidget &) { edtCEPFinalExit(); };
    // The filter on these edits gives F3 its meaning; a new code field with a search must be added
    // here and to the table in eventFilter.
    for (QWidget *w : std::initializer_list<QWidget *>{edtEmitente, edtCodigoCategoria, edtProdutoPredominante,
                                                       edtClassificacaoFiscal, edtCEPInicial, edtCEPFinal})
        w->installEventFilter(this);
    connect(btnPesquisaEntidade, &QToolButton::clicked, this, Guard([this] { btnPesquisaEntidadeClick(); }));
    connect(btnPesquisaCategoria, &QToolButton::clicked, this, Guard([this] { btnPesquisaCategoriaClick(); }));
    connect(btnProdutoPredominante, &QToolButton::clicked, this, Guard([this] { btnProdutoPredominanteClick(); }));
    connect(btnClassificacaoFiscal, &QToolButton::clicked, this, Guard([this] { btnClassificacaoFiscalClick(); }));
    connect(btnCEP_INICIAL, &QToolButton::clicked, this, Guard([this] { btnCEP_INICIALClick(); }));
    connect(btnCEPFinal, &QToolButton::clicked, this, Guard([this] { btnCEPFinalClick(); }));
    connect(btnInserirMot, &QToolButton::clicked, this, Guard([this] { btnInserirMotClick(); }));
    connect(btnAlterarMotorista, &QToolButton::clicked, this, Guard([this] { btnAlterarMotoristaClick(); }));
    connect(btnExcluiMot, &QToolButton::clicked, this, Guard([this] { btnExcluiMotClick(); }));
    // A double click takes the same path as the change button. editaFilho looks at that button's
    // state first, so the double click does nothing on a manifest whose controls are disabled or
    // on an empty grid.
    grdMotorista->OnDblClick = [this] { Guarded([this] { btnAlterarMotoristaClick(); }); };
    connect(btnIncluiPercurso, &QToolButton::clicked, this, Guard([this] { btnIncluiPercursoClick(); }));
    connect(btnExcluiPercurso, &QToolButton::clicked, this, Guard([this] { btnExcluiPercursoClick(); }));
    connect(btnIncluiLacre, &QToolButton::clicked, this, Guard([this] { btnIncluiLacreClick(); }));
    connect(btnExcluiLacre, &QToolButton::clicked, this, Guard([this] { btnExcluiLacreClick(); }));
    // The three page handlers stay silent while m_mostrando is set, because FormShow and
    // exigeTextosNoLimite turn pages by code. Running them then would read rows, or rewrite
    // vehicle fields, in the middle of those methods.
    connect(pgcMDFe, &QTabWidget::currentChanged, this, Guard([this] {
                if (!m_mostrando)
                    pgcMDFeChange();
            }));
    connect(pgcTransporte, &QTabWidget::currentChanged, this, Guard([this] {
                if (!m_mostrando)
                    pgcTransporteChange();
            }));
    connect(tbcDocumentos, &QTabBar::currentChanged, this, Guard([this] {
                if (!m_mostrando)
                    tbcDocumentosChange();
            }));
}

void TF_MDFeDetalhe::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    TF_DetailGrid5::changeEvent(event);
}

// The text of b_Fechar depends on the closing state as well as on the language, so it is left to
// atualizarSituacaoFechamento, called last. That call also sets again which controls are enabled.
void TF_MDFeDetalhe::retranslate()
{
    SetCaption(tr("Detalhes Manifesto Eletrônico de Documentos Fiscais - MDFe"));
    btnInserirMot->setToolTip(tr("Inclui Motorista"));
    btnAlterarMotorista->setToolTip(tr("Alterar Motorista"));
    btnExcluiMot->setToolTip(tr("Exclui Motorista"));
    btnInserirValePedagio->setToolTip(tr("Inclui Vale Pedágio"));
    btnAlterarValePedagio->setToolTip(tr("Altera Vale Pedágio"));
    btnExcluirValePedagio->setToolTip(tr("Exclui Vale Pedágio"));
    btnInserirDocumento->setToolTip(tr("Inclui Documento"));
    btnAlterarDocumento->setToolTip(tr("Altera Documento"));
    btnExcluirDocumento->setToolTip(tr("Exclui Documento"));
    btnIncluiPercurso->setToolTip(tr("Inclui Percurso"));
    btnExcluiPercurso->setToolTip(tr("Exclui Percurso"));
    btnIncluiLacre->setToolTip(tr("Inclui Lacre"));
    btnExcluiLacre->setToolTip(tr("Exclui Lacre"));
    atualizarSituacaoFechamento();
}

// Handles F3 for the edits on which montaTela installed this filter. Returning true ends the key
// press here, so the edit does not see it as well; other events and keys go on to the base class.
bool TF_MDFeDetalhe::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F3) {
        // The code edits run their lookup handler even while its button is
        // disabled (each handler checks its own condition); a vehicle edit
        // only clicks an enabled button.
        const std::pair<QObject *, std::function<void()>> codigos[] = {
            {edtEmitente, [this] { btnPesquisaEntidadeClick(); }},
            {edtCodigoCategoria, [this] { btnPesquisaCategoriaClick(); }},
            {edtProdutoPredominante, [this] { btnProdutoPredominanteClick(); }},
            {edtClassificacaoFiscal, [this] { btnClassificacaoFiscalClick(); }},
            {edtCEPInicial, [this] { btnCEP_INICIALClick(); }},
            {edtCEPFinal, [this] { btnCEPFinalClick(); }}};
        for (const auto &[edit, handler] : codigos) {
            if (watched == edit) {
                Guarded(handler);
                return true;
            }
        }
        for (int i = 0; i < 4; ++i) {
            if (watched == edtVeiculo[i]) {
                if (btnVeiculo[i]->isEnabled())
                    btnVeiculo[i]->click();
                return true;
            }
        }
    }
    return TF_DetailGrid5::eventFilter(watched, event);
}

// Lifecycle -----------------------------------------------------------------

void TF_MDFeDetalhe::FormCreate()
{
    // The base class goes first, then the dialogs are made once and kept for the life of the
    // window, each tied to the dataset it edits. montaDocumentos gives Q_Documentos and Q_Totais
    // their statements, so it must run before a document list is opened.
    TF_DetailGrid5::FormCreate();
    FirstTabField = edtEmitente;
    // A line of a limited text takes no more than its limit as it is typed;
    // the memos' texts are refused at saving.
    for (const MDFeDetalheRegras::TLimiteTexto &limite : MDFeDetalheRegras::LimitesTextoCabecalho()) {
        // A limit is matched to an edit by the name of its data field, ignoring case, so it finds
        // the right edit whatever the control is called. Limits of fields outside these three
        // edits pass without effect here and are enforced by exigeTextosNoLimite.
        for (TDBEdit *edit : {edtDescricaoProduto, edtRNTRC, edtGTIN}) {
            if (edit->DataField().compare(QLatin1String(limite.campo), Qt::CaseInsensitive) == 0)
                edit->setMaxLength(limite.maximo);
        }
    }
    F_MDFeDetalheMotorista = TForm::Create<TF_MDFeDetalheMotorista>();
    F_MDFeDetalheMotorista->SetDataSource(ds_Motorista);
    F_MDFeDetalheLacre = TForm::Create<TF_MDFeDetalheLacre>();
    F_MDFeDetalheLacre->SetDataSource(ds_Lacre);
    montaDocumentos();
    montaComercial();
}

// Undoes FormCreate. Each global pointer is set to null before its dialog is freed, so code that
// runs during the release finds no dialog instead of one half destroyed.
void TF_MDFeDetalhe::FormDestroy()
{
    liberaDialogosDocumentos();
    if (F_MDFeDetalheMotorista) {
        auto *d = F_MDFeDetalheMotorista;
        F_MDFeDetalheMotorista = nullptr;
        d->Free();
    }
    if (F_MDFeDetalheLacre) {
        auto *d = F_MDFeDetalheLacre;
        F_MDFeDetalheLacre = nullptr;
        d->Free();
    }
    liberaComercial();
    // The callback holds this window's address. Left in place, the list would call into a freed
    // editor at its next header check.
    if (F_MDFe && F_MDFe->OnAntesGravarEditor)
        F_MDFe->OnAntesGravarEditor = nullptr;
}

void TF_MDFeDetalhe::aplicaMascaras()
{
    // The postal codes are typed through their mask, whatever list handed
    // the manifest over: digits only, and the mask keeps its literal, so
    // the postal-code checks count digits. The header's fields are new
    // after every reopening, so each one gets the mask again.
    for (const char *cep : {"CEP_INICIAL", "CEP_FINAL"}) {
        if (TField *campo = MainTable ? MainTable->FindField(QString::fromLatin1(cep)) : nullptr)
            campo->EditMask = QStringLiteral("00000-000");
    }
}

// Ties the editor to the header row and is called by Novo and Altera before the base class acts.
// The data source is changed only when it points at another dataset, so the repeated Altera of
// gravaCabecalhoAntes does not bind the controls again.
void TF_MDFeDetalhe::ligaCabecalho()
{
    aplicaMascaras();
    if (MainTable && DS_MainTable->DataSet() != MainTable)
        DS_MainTable->SetDataSet(MainTable);
    // The list runs this callback at the start of its own header checks, so the state codes are in
    // the row before the rules look at it, even when the save does not come through Grava.
    if (F_MDFe)
        F_MDFe->OnAntesGravarEditor = [this] { atualizaCodigosUF(); };
    ligaCabecalhoComercial();
}

// A new manifest ends the read-only mode a former alteration may have left. The flag is cleared
// before the base class starts, since the checks on saving read it.
void TF_MDFeDetalhe::Novo()
{
    m_somenteLeitura = false;
    ligaCabecalho();
    TF_DetailGrid5::Novo();
}

// gravaCabecalhoAntes calls this again while the window is open, to go on editing after a save.
// The visibility test keeps the mode decided at opening; without it SaveObjectsNow would be read
// again in the middle of the session.
void TF_MDFeDetalhe::Altera()
{
    // The read-only mode begins with an alteration without the update right
    // and lasts until the next new manifest.
    if (!isVisible())
        m_somenteLeitura = SaveObjectsNow;
    ligaCabecalho();
    TF_DetailGrid5::Altera();
}

// The text limits come first, so a refusal leaves before the codes are written and before the base
// class stores anything. The state codes are filled next because the row that is stored must hold
// codes that match the chosen states.
void TF_MDFeDetalhe::Grava()
{
    exigeTextosNoLimite();
    if (MainTable && MainTable->Editing())
        atualizaCodigosUF();
    TF_DetailGrid5::Grava();
}

// Refuses the save when a header text is longer than its column takes: it names the field, brings
// its page forward, puts the cursor in it and aborts. A row that is not being edited has nothing
// to save and passes at once.
void TF_MDFeDetalhe::exigeTextosNoLimite()
{
    if (!MainTable || !MainTable->Editing())
        return;
    // The memos' typed text reaches the field first.
    MainTable->UpdateRecord();
    // The rule reads the fields through valor, which gives an empty value for a column the current
    // dataset lacks. A list that does not read one of the limited columns therefore causes no
    // failure here.
    const std::optional<MDFeDetalheRegras::TTextoAlemDoLimite> alem =
        MDFeDetalheRegras::TextoAlemDoLimite([this](const QString &nome) { return valor(nome); });
    if (!alem)
        return;
    mensagem(tr("Atenção! O campo \"%1\" admite no máximo %2 caracteres e tem %3! Reduza o texto para prosseguir.")
                 .arg(tr(alem->rotulo))
                 .arg(alem->maximo)
                 .arg(alem->tamanho),
             TMsgDlgType::mtWarning);
    for (TEditControl *controle :
         std::initializer_list<TEditControl *>{mmoObservacoes, mmoFisco, edtDescricaoProduto, edtRNTRC, edtGTIN}) {
        // The control is found by the field it is bound to. If none of the five matches, the
        // message has been shown already and the loop ends without moving the focus; the save is
        // refused all the same.
        if (controle->DataLink()->FieldName().compare(QLatin1String(alem->campo), Qt::CaseInsensitive) != 0)
            continue;
        QWidget &w = controle->Widget();
        {
            // Its pages brought forward as the user would see them, without
            // the page-change handlers (which would post or read again the
            // rows of the header being refused).
            const QScopedValueRollback<bool> mostrando(m_mostrando, true);
            for (QWidget *p = w.parentWidget(); p && p != this; p = p->parentWidget()) {
                // Qt keeps a tab page inside a stacked widget inside the tab widget, so the tab
                // widget is two parents above the page. Going up from edtRNTRC, the walk first
                // selects tabVeiculo in pgcTransporte and then tabTransporte in pgcMDFe, so nested
                // pages are opened too.
                if (auto *paginas = qobject_cast<QTabWidget *>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
                    paginas->setCurrentWidget(p);
            }
        }
        // The focus comes after the pages have been turned, since a control on a hidden page would
        // fail the visibility test and be skipped.
        if (w.isEnabled() && w.isVisible())
            w.setFocus();
        break;
    }
    // The user has had the explanation above; Abort stops the caller, be it the save or the
    // release, before it writes.
    Abort();
}

// Prepares the window for the current header row, with the page handlers switched off until the
// end. Lookup lists are opened before their combos are refilled, masks are read before the
// children are opened, and the enabling comes after the product check because that check switches
// buttons on.
void TF_MDFeDetalhe::FormShow()
{
    const QScopedValueRollback<bool> mostrando(m_mostrando, true);
    TF_DetailGrid5::FormShow();
    // An issuer chosen in the list is binding here: its code goes into a row being edited and the
    // field is locked. With 0, no issuer chosen, the field is open to typing.
    const double emitenteLista = CodigoEmitenteLista ? CodigoEmitenteLista() : 0;
    if (emitenteLista != 0) {
        // defineCampo would put a browsing row into edit, so the test keeps a manifest that is
        // only being looked at unchanged.
        if (MainTable && MainTable->Editing())
            defineCampo(QStringLiteral("EMITENTE_CODIGO_ENTIDADE"), emitenteLista);
        edtEmitente->SetReadOnly(true);
        edtEmitente->SetColor(clMenu);
        btnPesquisaEntidade->setEnabled(false);
    } else {
        edtEmitente->SetReadOnly(false);
        edtEmitente->SetColor(clWindow);
        btnPesquisaEntidade->setEnabled(true);
    }
    for (TQuery *q : {&Q_TipoEmitente, &Q_TipoTransportador, &Q_TipoCarga, &Q_UnidadeMedida})
        reabre(*q);
    lcbUnidade->ReloadList();
    lcbTipoEmitente->ReloadList();
    lcbTipoTransportador->ReloadList();
    lcbTipoCarga->ReloadList();
    // The vehicle as loaded is the base for edtVeiculoExit, which may run when the transport page
    // opens, before the field has ever been entered. Without this value a vehicle that was merely
    // loaded would count as changed and its drivers would be replaced.
    veiculoOld = VariantText::AsFloat(valor(QStringLiteral("VEICULO1_CODIGO")));
    MASK_CNPJ = VariantText::AsString(ConfigSistema(QStringLiteral("MASCARA_CNPJ")));
    MASK_CPF = VariantText::AsString(ConfigSistema(QStringLiteral("mascara_cpf")));
    pgcMDFe->setCurrentWidget(tabDados);
    pgcTransporte->setCurrentWidget(tabVeiculo);
    // The issuer written above has not passed through its field's exit, so a new manifest runs
    // that exit here. It fills the issuer's data and, when category and series are known, draws
    // the number.
    if (MainTable && MainTable->State() == TDataSetState::dsInsert)
        Guarded([this] { edtEmitenteExit(); });
    for (TQuery *q : {&Q_Modalidade, &Q_UFInicial, &Q_UFFinal})
        reabre(*q);
    lcbModalidade->ReloadList();
    lcbUFInicial->ReloadList();
    lcbUFFinal->ReloadList();
    // Opens the children that depend on the manifest alone. The documents follow through
    // filtrarDocumentos below, and the freight payments are read when the transport page is
    // opened.
    reabreFilhos();
    const auto *estilo = &Main_StyleRepository().Default;
    for (TDBGrid *g : {grdDocumentos, grdMotorista, grdCiot, grdValePedagio, grdPercurso, grdContratante, grdSeguro,
                       grdPagamentoFrete, grdLacre})
        g->SetGridStyleSheet(estilo);
    tbcDocumentos->setCurrentIndex(0);
    // Called directly because setting the tab above does not lead to it: the tab's handler is off
    // while the window is being shown, and Qt sends no change when tab 0 is current already.
    filtrarDocumentos(0);
    ultimoMunicipio = 0;
    // Sets whether the product's texts are typed or read-only for the loaded row. It must come
    // before the enabling by closing state: with no product code it switches on two lookup
    // buttons, which would otherwise stay usable on a released manifest.
    Guarded([this] { edtProdutoPredominanteExit(); });
    atualizarSituacaoFechamento();
    habilitaBotoesPagamento();
}

void TF_MDFeDetalhe::FormClose(TCloseAction &action)
{
    // An incomplete contractor contract keeps the window open: caNone cancels the closing, and the
    // base class with its questions about saving is not reached.
    if (!contratoContratanteCompleto()) {
        action = TCloseAction::caNone;
        return;
    }
    // A manifest the window lets nobody change (released, transmitted,
    // read-only) asks nothing: what its pages refreshed while showing is
    // no change of the user's, and the list's row is put back.
    if (!podeGravar())
        return;
    TF_DetailGrid5::FormClose(action);
}

void TF_MDFeDetalhe::B_NovoClick()
{
    TF_DetailGrid5::B_NovoClick();
    // The row shown before may have locked the product's texts. The new row has no product code,
    // so this exit opens them for typing again.
    edtProdutoPredominanteExit();
    NotaRegistroMostrado();
}

// Closes a query and opens it for the current manifest. The parameter is looked up rather than
// demanded, so the same helper serves the fixed lists and the state lists, which have none.
void TF_MDFeDetalhe::reabre(TQuery &query)
{
    query.Close();
    if (TParam *id = query.Params.FindParam(QStringLiteral("id_mdfe")))
        id->SetAsLargeInt(VariantText::AsLargeInt(valor(QStringLiteral("ID_MDFE"))));
    query.Open();
}

// Q_Documentos is left out because its reading depends on the chosen document tab, and
// Q_PagamentoFrete because the transport page and b_FecharClick read it themselves.
void TF_MDFeDetalhe::reabreFilhos()
{
    for (TQuery *q : {&Q_Motorista, &Q_ValePedagio, &Q_mdfe_seguro, &Q_Contratante, &Q_MDfeCiot, &Q_Lacre, &Q_Percurso})
        reabre(*q);
}

void TF_MDFeDetalhe::reabreDocumentos()
{
    filtrarDocumentos(tbcDocumentos->currentIndex());
}

// Brings a page up to date when the user opens it. The transport page runs the exit of the towing
// vehicle first and of the trailers after it, since the first decides whether trailers are allowed
// and may clear or fill them. An invalid vehicle aborts there, and the payments are then not read.
void TF_MDFeDetalhe::pgcMDFeChange()
{
    QWidget *pagina = pgcMDFe->currentWidget();
    if (pagina == tabDocumentos) {
        reabreDocumentos();
    } else if (pagina == tabTransporte) {
        edtVeiculoExit();
        for (int n = 2; n <= 4; ++n)
            edtVeiculoReboqueExit(n);
        reabre(Q_PagamentoFrete);
    } else if (pagina == tabTotais) {
        mostraTotais();
        reabre(Q_UnidadeMedida);
        lcbUnidade->ReloadList();
    }
}

void TF_MDFeDetalhe::pgcTransporteChange()
{
    postaContratanteAlterado();
    if (pgcTransporte->currentWidget() == tabVeiculo)
        edtVeiculoExit();
}

void TF_MDFeDetalhe::tbcDocumentosChange()
{
    reabreDocumentos();
}

// Field access on the header ----------------------------------------------------

TField &TF_MDFeDetalhe::campo(const QString &nome) const
{
    // For fields that must exist, and with a MainTable in place. Where either is in doubt, valor
    // is the method to use.
    return MainTable->FieldByName(nome);
}

// Reads a header field without failing: no dataset, a closed dataset or a missing column all give
// an empty value. Callers can therefore test with vazio and need no checks of their own before it.
QVariant TF_MDFeDetalhe::valor(const QString &nome) const
{
    if (!MainTable || !MainTable->Active())
        return {};
    const TField *f = MainTable->FindField(nome);
    return f ? f->Value() : QVariant();
}

void TF_MDFeDetalhe::defineCampo(const QString &nome, const QVariant &valor)
{
    // The list's display columns are written only when the list reads them.
    if (TField *f = MainTable->FindField(nome)) {
        // Writing starts an edit by itself. Code that may run while a row is merely shown has to
        // ask MainTable->Editing() first, as the vehicle and product exits do, or looking at a
        // manifest would leave it changed.
        if (!MainTable->Editing())
            MainTable->Edit();
        f->SetValue(valor);
    }
}

void TF_MDFeDetalhe::mensagem(const QString &texto, TMsgDlgType tipo)
{
    MessageDlg(texto, tipo, mbOK);
}

// Saving ---------------------------------------------------------------------

bool TF_MDFeDetalhe::podeGravar() const
{
    // Joins the two reasons against writing, the window's read-only mode and the manifest's
    // closing state, in one rule that closing, the child edits and the driver replacement share.
    return PodeGravar(m_somenteLeitura, valor(QStringLiteral("SITUACAO_FECHAMENTO")));
}

// With exigeAberto the manifest must also be open for typing; without it only the read-only mode
// refuses. The release button uses the second form, because returning a released manifest to
// typing starts from a state that is not open.
void TF_MDFeDetalhe::verificaGravacao(bool exigeAberto) const
{
    if (exigeAberto ? !podeGravar() : m_somenteLeitura)
        Abort();
}

// Child rows written at once refer to the header's ID_MDFE, so a header that is still only on the
// screen is stored before them. With somenteInserindo only a new header is saved; otherwise one in
// edit is saved as well. The pending exits run first so their results are part of the save, and
// Altera returns the row to editing afterwards. A row in browse state is left as it is.
void TF_MDFeDetalhe::gravaCabecalhoAntes(bool somenteInserindo)
{
    if (!MainTable)
        return;
    const TDataSetState estado = MainTable->State();
    if (estado == TDataSetState::dsInsert || (!somenteInserindo && estado == TDataSetState::dsEdit)) {
        ExecutaOnExit();
        Grava();
        Altera();
    }
}

// Sends the cached changes of a child in one transaction. CommitUpdates comes after the database
// commit, so when sending or committing fails the changes are still pending and the callers can
// take them back with CancelUpdates.
void TF_MDFeDetalhe::gravaImediato(TQuery &query)
{
    TTransaction transacao(query.Database());
    query.ApplyUpdates();
    transacao.Commit();
    query.CommitUpdates();
}

// Derives the two numeric state codes from the UFs chosen in the combos, so the pair in the row
// agrees at each save. An empty UF, or one not in the list, gives an empty code, and so does a
// list that is not open; FormShow opens both.
void TF_MDFeDetalhe::atualizaCodigosUF()
{
    if (!MainTable || !MainTable->Editing())
        return;
    auto codigo = [](TQuery &estados, const QVariant &uf) -> QVariant {
        if (!estados.Active() || vazio(uf))
            return {};
        const TField &sigla = estados.FieldByName(QStringLiteral("UF"));
        const TField &sefaz = estados.FieldByName(QStringLiteral("CODIGO_ORGAO_SEFAZ"));
        // ValueAt reads a row by its number, so the search leaves the current row of the list,
        // which a combo also uses, where it is. Both sides are trimmed, so a UF padded with blanks
        // still matches.
        for (int i = 0; i < estados.RecordCount(); ++i) {
            if (VariantText::AsString(estados.ValueAt(i, sigla.Index())).trimmed() == VariantText::AsString(uf).trimmed())
                return estados.ValueAt(i, sefaz.Index());
        }
        return {};
    };
    defineCampo(QStringLiteral("UF_CARREGAMENTO_INICIAL_CODIGO"), codigo(Q_UFInicial, valor(QStringLiteral("UF_CARREGAMENTO_INICIAL"))));
    defineCampo(QStringLiteral("UF_DESCARREGAMENTO_FINAL_COD"), codigo(Q_UFFinal, valor(QStringLiteral("UF_DESCARREGAMENTO_FINAL"))));
}

// Issuer, category and numbering ------------------------------------------------

double TF_MDFeDetalhe::GeraNumeroMdfe(double vEntidade, const QString &vSerie, const QString &vEspecie)
{
    return MDFeDetalheRegras::GeraNumeroMdfe(vEntidade, vSerie, vEspecie);
}

bool TF_MDFeDetalhe::validaEmpresaEmitente()
{
    // The list's rule applies only when the editor works on the list's own table, which the
    // comparison of addresses decides. Its answer then also takes the list's company box into
    // account.
    if (F_MDFe && &F_MDFe->MainTable == MainTable)
        return F_MDFe->validaEmpresaEmitente();
    // Without the list (the editor on a dataset of its own) the company of
    // the header stands for the list's company box.
    if (MainTable->State() != TDataSetState::dsInsert)
        return true;
    // An issuer whose CNPJ belongs to no company passes; only one tied to a company other than the
    // header's is refused. With header company 3, an issuer of company 3 or of none is accepted
    // and one of company 5 is not.
    const QVariant empresa = EmpresaDoEmitente(valor(QStringLiteral("EMITENTE_CNPJ")));
    if (empresa.isNull() || VariantText::AsFloat(empresa) == VariantText::AsFloat(valor(QStringLiteral("CODIGO_EMPRESA"))))
        return true;
    mensagem(tr("Operação não permitida! Empresa relacionada ao Emitente diferente da empresa selecionada!"),
             TMsgDlgType::mtWarning);
    return false;
}

// Loads the issuer for the typed code and undoes it when its company does not fit. An empty code
// ends the method with the rest of the row unchanged.
void TF_MDFeDetalhe::edtEmitenteExit()
{
    if (!MainTable || vazio(valor(QStringLiteral("EMITENTE_CODIGO_ENTIDADE"))))
        return;
    // On a stored manifest the issuer is read again only when its code was
    // changed: leaving the field as loaded changes nothing (the register's
    // carrier type or a lost series would otherwise creep into the row).
    if (MainTable->State() == TDataSetState::dsEdit) {
        const TField &codigo = campo(QStringLiteral("EMITENTE_CODIGO_ENTIDADE"));
        if (codigo.AsString() == VariantText::AsString(codigo.OldValue()))
            return;
    }
    // Cleared before the load, which sets it if it draws a number. Afterwards it tells whether the
    // number in the row came from this very exit, so a refusal removes that one and keeps a number
    // the manifest already had.
    m_numeroGerado = false;
    carregarEmitente(*edtEmitente);
    if (!validaEmpresaEmitente()) {
        // A refused issuer leaves nothing of it in the row: the code, what an
        // unknown code clears, and the number this exit drew (it stays spent).
        defineCampo(QStringLiteral("EMITENTE_CODIGO_ENTIDADE"), QVariant());
        for (const char *nome : {"EMITENTE_ID_ENTIDADE", "EMITENTE_RAZAO_SOCIAL", "EMITENTE_CNPJ",
                                 "EMITENTE_INSCRICAO_ESTADUAL", "EMITENTE_ENDERECO", "EMITENTE_BAIRRO",
                                 "EMITENTE_MUNICIPIO_NOME", "EMITENTE_CEP", "EMITENTE_UF", "EMITENTE_UF_CODIGO_IBGE",
                                 "EMITENTE_ENDERECO_NUMERO", "EMITENTE_PAIS", "SEQUENCIAL_CATEGORIA_PEDIDO",
                                 "DESC_CATEGORIA_PEDIDO", "MODELO_ID_DOCUMENTO", "MODELO_CODIGO_DOCUMENTO", "SERIE"})
            defineCampo(QString::fromLatin1(nome), QVariant());
        // The same neutral values an unknown code leaves behind in carregarEmitente: type 1 and no
        // carrier type selected.
        defineCampo(QStringLiteral("TIPO_EMITENTE"), 1);
        defineCampo(QStringLiteral("TIPO_TRANSPORTADOR"), QStringLiteral("NS"));
        if (m_numeroGerado)
            defineCampo(QStringLiteral("NUMERO_MDFE"), QVariant());
        m_numeroGerado = false;
        if (edtEmitente->isEnabled() && edtEmitente->isVisible())
            edtEmitente->setFocus();
    }
}

// Copies the issuer's register data into the header and, when the manifest is ready for it, draws
// its number. The caller still has to check the company, because the number may already be drawn
// when that check refuses.
void TF_MDFeDetalhe::carregarEmitente(TDBEdit &edit)
{
    const QVariant codigo = edit.Field() ? edit.Field()->Value() : QVariant();
    if (vazio(codigo))
        return;
    const std::optional<TEmitenteMDFe> emitente = LerEmitente(codigo, valor(QStringLiteral("CODIGO_EMPRESA")));
    if (emitente) {
        const TEmitenteMDFe &e = *emitente;
        defineCampo(QStringLiteral("EMITENTE_ID_ENTIDADE"), e.idEntidade);
        defineCampo(QStringLiteral("EMITENTE_RAZAO_SOCIAL"), e.razaoSocial);
        defineCampo(QStringLiteral("EMITENTE_CNPJ"), e.cnpj);
        defineCampo(QStringLiteral("EMITENTE_INSCRICAO_ESTADUAL"), e.inscricaoEstadual);
        defineCampo(QStringLiteral("EMITENTE_ENDERECO"), e.endereco);
        defineCampo(QStringLiteral("EMITENTE_BAIRRO"), e.bairro);
        defineCampo(QStringLiteral("EMITENTE_MUNICIPIO_NOME"), e.cidade);
        defineCampo(QStringLiteral("EMITENTE_CEP"), e.cep);
        defineCampo(QStringLiteral("EMITENTE_UF"), e.uf);
        defineCampo(QStringLiteral("EMITENTE_UF_CODIGO_IBGE"), e.ufCodigo);
        defineCampo(QStringLiteral("EMITENTE_ENDERECO_NUMERO"), e.numero);
        defineCampo(QStringLiteral("EMITENTE_PAIS"), e.pais);
        defineCampo(QStringLiteral("TIPO_EMITENTE"), e.tipoEmitente);
        defineCampo(QStringLiteral("TIPO_TRANSPORTADOR"), e.tipoTransportador);
        // An inactive issuer is refused at this point, before the number is drawn below, so trying
        // one spends no number. The fields written above stay in the row when Abort leaves.
        if (EntidadeAtiva(VariantText::AsFloat(e.idEntidade)) != 1) {
            mensagem(tr("Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                     TMsgDlgType::mtError);
            Abort();
        }
        // Category, document model and series belong to the number. Once a manifest is numbered,
        // loading an issuer again refreshes the address data but leaves these as they were.
        if (vazio(valor(QStringLiteral("NUMERO_MDFE")))) {
            defineCampo(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), e.sequencialCategoria);
            defineCampo(QStringLiteral("DESC_CATEGORIA_PEDIDO"), e.descricaoCategoria);
            defineCampo(QStringLiteral("TIPO_EMITENTE"), e.tipoEmitente);
            defineCampo(QStringLiteral("MODELO_CODIGO_DOCUMENTO"), e.modeloCodigo);
            defineCampo(QStringLiteral("MODELO_ID_DOCUMENTO"), e.modeloId);
            defineCampo(QStringLiteral("SERIE"), e.serie);
        }
    } else {
        // An unknown code clears what the issuer had supplied but does not touch NUMERO_MDFE. With
        // SERIE empty, the condition below also keeps a new number from being drawn.
        for (const char *nome : {"EMITENTE_ID_ENTIDADE", "EMITENTE_RAZAO_SOCIAL", "EMITENTE_CNPJ",
                                 "EMITENTE_INSCRICAO_ESTADUAL", "EMITENTE_ENDERECO", "EMITENTE_BAIRRO",
                                 "EMITENTE_MUNICIPIO_NOME", "EMITENTE_CEP", "EMITENTE_UF", "EMITENTE_UF_CODIGO_IBGE",
                                 "EMITENTE_ENDERECO_NUMERO", "EMITENTE_PAIS", "SEQUENCIAL_CATEGORIA_PEDIDO",
                                 "DESC_CATEGORIA_PEDIDO", "MODELO_ID_DOCUMENTO", "MODELO_CODIGO_DOCUMENTO", "SERIE"})
            defineCampo(QString::fromLatin1(nome), QVariant());
        defineCampo(QStringLiteral("TIPO_EMITENTE"), 1);
        defineCampo(QStringLiteral("TIPO_TRANSPORTADOR"), QStringLiteral("NS"));
    }
    // A number is drawn only with a category above 0, a series, and no number yet. Category 12
    // with series "1" and an empty number draws one; leaving the field again finds that number and
    // draws no second. Dropping the last test would spend a number at each exit.
    if (VariantText::AsFloat(valor(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))) > 0
        && !vazio(valor(QStringLiteral("SERIE"))) && vazio(valor(QStringLiteral("NUMERO_MDFE")))) {
        defineCampo(QStringLiteral("NUMERO_MDFE"),
                    GeraNumeroMdfe(VariantText::AsFloat(valor(QStringLiteral("EMITENTE_ID_ENTIDADE"))),
                                   VariantText::AsString(valor(QStringLiteral("SERIE"))), QStringLiteral("MDF")));
        m_numeroGerado = true;
    }
}

// Opens the search window and puts the chosen code into the edit's field. A cancelled search comes
// back as null and changes nothing except the focus, which returns to the edit.
void TF_MDFeDetalhe::pesquisa(const QString &sql, TDBEdit *edit, bool execOnExit, int campoPadrao, int operador)
{
    if (!F_PesquisaGlobal5)
        return;
    const QVariant escolhido = F_PesquisaGlobal5->Open(sql, 1, campoPadrao, operador, pgWordSearch, QString());
    if (edit->isEnabled() && edit->isVisible())
        edit->setFocus();
    if (VariantText::IsNull(escolhido))
        return;
    if (TField *f = edit->Field()) {
        if (!MainTable->Editing())
            MainTable->Edit();
        f->SetValue(escolhido);
    }
    // The value was set by code, so the register data belonging to it is fetched by calling the
    // exit here, at once, instead of waiting for the user to leave the field.
    if (execOnExit && edit->OnExit)
        edit->OnExit(*edit);
}

void TF_MDFeDetalhe::btnPesquisaEntidadeClick()
{
    // F3 reaches this method even when the button is disabled, so the condition is tested on the
    // edit itself. The search offers only carriers marked to issue manifests (mdfe_gerar = 1).
    if (edtEmitente->ReadOnly())
        return;
    pesquisa(QStringLiteral("select e.codigo_entidade \"Código\", e.nome \"Razão Social\", e.cpf_cnpj \"CNPJ\","
                            " e.fantasia \"Fantasia\"\n"
                            "  from kaldo_ven.v_entidade e\n"
                            "  join kaldo_ven.transportadora t on t.id_entidade = e.id_entidade\n"
                            " where t.mdfe_gerar = 1"),
             edtEmitente, true);
}

void TF_MDFeDetalhe::btnPesquisaCategoriaClick()
{
    if (edtCodigoCategoria->ReadOnly())
        return;
    // The search is limited to categories marked for manifests. The exit handler looks a typed
    // code up by its number alone, without that filter.
    pesquisa(QStringLiteral("select c.sequencial_categoria_pedido \"Código\", c.descricao \"Descrição\"\n"
                            "  from kaldo_ven.categoria_pedido c\n"
                            " where c.manifesto_eletronico = 1"),
             edtCodigoCategoria, true);
}

// Fetches the category's description, then the id of its document model, then that model's code.
// The three lookups depend on one another: a missing description ends the method with the model
// cleared, and a category without a model gets an empty model code without a third query.
void TF_MDFeDetalhe::edtCodigoCategoriaExit()
{
    const QVariant categoria = valor(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"));
    if (vazio(categoria))
        return;
    const QVariant descricao = BuscaCampo(QStringLiteral("KALDO_VEN.CATEGORIA_PEDIDO"), QStringLiteral("DESCRICAO"),
                                          QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), {}, categoria);
    defineCampo(QStringLiteral("DESC_CATEGORIA_PEDIDO"), descricao);
    if (VariantText::IsNull(descricao)) {
        if (edtCodigoCategoria->isEnabled() && edtCodigoCategoria->isVisible())
            edtCodigoCategoria->setFocus();
        mensagem(tr("Atenção! Categoria não localizada!"), TMsgDlgType::mtWarning);
        defineCampo(QStringLiteral("MODELO_ID_DOCUMENTO"), QVariant());
        defineCampo(QStringLiteral("MODELO_CODIGO_DOCUMENTO"), QVariant());
        return;
    }
    const QVariant modelo = BuscaCampo(QStringLiteral("KALDO_VEN.CATEGORIA_PEDIDO"),
                                       QStringLiteral("ID_MODELO_DOCUMENTO_EFD"),
                                       QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), {}, categoria);
    defineCampo(QStringLiteral("MODELO_ID_DOCUMENTO"), modelo);
    defineCampo(QStringLiteral("MODELO_CODIGO_DOCUMENTO"),
                VariantText::IsNull(modelo)
                    ? QVariant()
                    : BuscaCampo(QStringLiteral("KALDO_FIS.MODELO_DOCUMENTO_EFD"), QStringLiteral("CODIGO"),
                                 QStringLiteral("ID_MODELO_DOCUMENTO_EFD"), {}, modelo));
}

// Predominant product and classification --------------------------------------

void TF_MDFeDetalhe::habilitarProdutoPredominante(bool flag)
{
    // The texts are made read-only rather than disabled, so they can still be read and copied. The
    // product's code field is not in this group: erasing the code there and leaving the field is
    // the way back to typed texts.
    for (TDBEdit *e : {edtDescricaoProduto, edtClassificacaoFiscal, edtGTIN}) {
        e->SetReadOnly(!flag);
        e->SetColor(flag ? clWindow : clMenu);
    }
    btnProdutoPredominante->setEnabled(flag);
    btnClassificacaoFiscal->setEnabled(flag);
}

// Takes the description, classification and GTIN from the product's register and locks them, so
// they cannot drift from the code. Without a code the texts are free to type. An unknown code
// clears them, warns, and returns the focus to the code.
void TF_MDFeDetalhe::edtProdutoPredominanteExit()
{
    if (!MainTable || !MainTable->Active())
        return;
    const QVariant codigo = valor(QStringLiteral("CODIGO_PRODUTO"));
    if (vazio(codigo)) {
        habilitarProdutoPredominante(true);
        return;
    }
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "select p.descricao, p.id_classificacao_fiscal, upper(substr(cf.descricao, 1, 100)) descricao_classificacao,\n"
        "       cf.codigo_classificacao, cf.codigo_ncm\n"
        "  from kaldo_ven.produto p\n"
        "  left join kaldo_fis.classificacao_fiscal cf on cf.id_classificacao_fiscal = p.id_classificacao_fiscal\n"
        " where p.codigo_produto = :codigo"));
    q.ParamByName(QStringLiteral("codigo")).SetAsFloat(VariantText::AsFloat(codigo));
    q.Open();
    // FormShow runs this on rows that may only be shown. The texts are written only when the row
    // is already being edited, while the locking further down happens in both cases.
    if (!q.IsEmpty() && MainTable->Editing()) {
        defineCampo(QStringLiteral("PRODUTO_PREDOMINANTE"), q.FieldValues(QStringLiteral("descricao")));
        const QVariant classificacao = q.FieldValues(QStringLiteral("id_classificacao_fiscal"));
        defineCampo(QStringLiteral("ID_CLASSIFICACAO_FISCAL"), classificacao);
        // The joined columns are used only when the product has a classification id; otherwise
        // they are written as empty, so nothing of the previous product's classification remains
        // in the row.
        const bool temClassificacao = !VariantText::IsNull(classificacao);
        defineCampo(QStringLiteral("DESCRICAO_CLASSIFICACAO_FISCAL"),
                    temClassificacao ? q.FieldValues(QStringLiteral("descricao_classificacao")) : QVariant());
        defineCampo(QStringLiteral("CODIGO_CLASSIFICACAO"),
                    temClassificacao ? q.FieldValues(QStringLiteral("codigo_classificacao")) : QVariant());
        defineCampo(QStringLiteral("CODIGO_NCM"), temClassificacao ? q.FieldValues(QStringLiteral("codigo_ncm")) : QVariant());
        defineCampo(QStringLiteral("GTIN"), BuscaGTINProduto(VariantText::AsInteger(valor(QStringLiteral("CODIGO_EMPRESA"))),
                                                             VariantText::AsInteger(codigo)));
    }
    if (!q.IsEmpty()) {
        habilitarProdutoPredominante(false);
        return;
    }
    // Reached only for a code that was not found. The code itself stays in the field for the user
    // to correct, while the texts that may belong to the previous product are cleared.
    if (MainTable->Editing()) {
        for (const char *nome : {"PRODUTO_PREDOMINANTE", "ID_CLASSIFICACAO_FISCAL", "GTIN", "CODIGO_CLASSIFICACAO",
                                 "CODIGO_NCM", "DESCRICAO_CLASSIFICACAO_FISCAL"})
            defineCampo(QString::fromLatin1(nome), QVariant());
    }
    mensagem(tr("ATENÇÃO! Produto não localizado, por favor verifique!"), TMsgDlgType::mtWarning);
    habilitarProdutoPredominante(true);
    if (edtProdutoPredominante->isEnabled() && edtProdutoPredominante->isVisible())
        edtProdutoPredominante->setFocus();
}

void TF_MDFeDetalhe::btnProdutoPredominanteClick()
{
    // F3 calls this without looking at the button, and the button is off while a registered
    // product is set. The test gives the key and the button the same rule.
    if (!btnProdutoPredominante->isEnabled())
        return;
    pesquisa(QStringLiteral("select codigo_produto \"Código\", descricao \"Descrição\" from kaldo_ven.produto"
                            " order by codigo_produto"),
             edtProdutoPredominante, true);
}

void TF_MDFeDetalhe::edtClassificacaoFiscalExit()
{
    if (!MainTable || !MainTable->Editing())
        return;
    const QVariant codigo = valor(QStringLiteral("CODIGO_CLASSIFICACAO"));
    // The three values start out empty and are filled only by a match, so a blank or unknown code
    // clears description, id and NCM with the same lines that fill them. No message is shown for
    // an unknown code.
    QVariant descricao, id, ncm;
    if (!vazio(codigo)) {
        TQuery q;
        q.SQL.SetText(QStringLiteral("select substr(descricao, 1, 100) descricao, id_classificacao_fiscal, codigo_ncm\n"
                                     "  from kaldo_fis.classificacao_fiscal where codigo_classificacao = :codigo"));
        q.ParamByName(QStringLiteral("codigo")).SetAsString(VariantText::AsString(codigo));
        q.Open();
        if (!q.IsEmpty()) {
            descricao = q.FieldValues(QStringLiteral("descricao"));
            id = q.FieldValues(QStringLiteral("id_classificacao_fiscal"));
            ncm = q.FieldValues(QStringLiteral("codigo_ncm"));
        }
    }
    defineCampo(QStringLiteral("DESCRICAO_CLASSIFICACAO_FISCAL"), descricao);
    defineCampo(QStringLiteral("ID_CLASSIFICACAO_FISCAL"), id);
    defineCampo(QStringLiteral("CODIGO_NCM"), ncm);
}

void TF_MDFeDetalhe::btnClassificacaoFiscalClick()
{
    if (!btnClassificacaoFiscal->isEnabled())
        return;
    pesquisa(QStringLiteral("select codigo_classificacao \"Código\", codigo_ncm \"Código NCM\","
                            " upper(descricao) \"Descrição\" from kaldo_fis.classificacao_fiscal"),
             edtClassificacaoFiscal, true, 3, 1);
}

// Postal codes -----------------------------------------------------------------

void TF_MDFeDetalhe::edtCEPInicialExit()
{
    // A postal code missing from the register brings a warning and nothing more: the value stays
    // and saving is not stopped. An empty one is not looked up.
    const QVariant cep = valor(QStringLiteral("CEP_INICIAL"));
    if (!vazio(cep) && VariantText::IsNull(BuscaCampo(QStringLiteral("KALDO_FIN.CEP"), QStringLiteral("CEP"),
                                                      QStringLiteral("CEP"), {}, VariantText::AsString(cep))))
        mensagem(tr("Atenção! CEP Não Cadastrado!"), TMsgDlgType::mtWarning);
}

void TF_MDFeDetalhe::edtCEPFinalExit()
{
    const QVariant cep = valor(QStringLiteral("CEP_FINAL"));
    if (!vazio(cep) && VariantText::IsNull(BuscaCampo(QStringLiteral("KALDO_FIN.CEP"), QStringLiteral("CEP"),
                                                      QStringLiteral("CEP"), {}, VariantText::AsString(cep))))
        mensagem(tr("Atenção! CEP Não Cadastrado!"), TMsgDlgType::mtWarning);
}

namespace {

// Builds the postal-code search, limited to one state when a UF is given. The :uf parameter exists
// in the text only in that case, and pesquisaCep fills its parameter map on the same condition;
// the two tests must stay alike.
QString sqlCep(const QVariant &uf)
{
    QString sql = QStringLiteral("select c.cep \"CEP\", c.logradouro \"Logradouro\", ci.descricao \"Cidade\", ci.uf \"UF\"\n"
                                 "  from kaldo_fin.cep c\n"
                                 "  join kaldo_fin.cidade ci on ci.id_cidade = c.codigo_cidade\n");
    if (!vazio(uf))
        sql += QStringLiteral(" where ci.uf = :uf\n");
    return sql + QStringLiteral(" order by ci.descricao, c.logradouro");
}

} // namespace

bool TF_MDFeDetalhe::pesquisaCep(QToolButton *botao, const QString &campoUf, const QString &campoCep)
{
    // Returns true only when a code was chosen and written, so the callers run the register check
    // for a new value and skip it after a cancelled search, a disabled button or a missing search
    // window.
    if (!botao->isEnabled() || !F_PesquisaGlobal5)
        return false;
    const QVariant uf = valor(campoUf);
    const QVariant escolhido = F_PesquisaGlobal5->Open(sqlCep(uf), 1, 2, 3, pgWordSearch, QString(),
                                                       vazio(uf) ? QVariantMap() : QVariantMap{{QStringLiteral("uf"), uf}});
    if (VariantText::IsNull(escolhido))
        return false;
    defineCampo(campoCep, escolhido);
    return true;
}

void TF_MDFeDetalhe::btnCEP_INICIALClick()
{
    if (pesquisaCep(btnCEP_INICIAL, QStringLiteral("UF_CARREGAMENTO_INICIAL"), QStringLiteral("CEP_INICIAL")))
        edtCEPInicialExit();
}

void TF_MDFeDetalhe::btnCEPFinalClick()
{
    if (pesquisaCep(btnCEPFinal, QStringLiteral("UF_DESCARREGAMENTO_FINAL"), QStringLiteral("CEP_FINAL")))
        edtCEPFinalExit();
}

// Release ----------------------------------------------------------------------

void TF_MDFeDetalhe::validaContratante()
{
    // The CT-e presence is the manifest's, not the visible document tab's.
    Q_Documentos.Close();
    reabreDocumentos();
    const qlonglong id = VariantText::AsLargeInt(valor(QStringLiteral("ID_MDFE")));
    // Two ways out without a message: a contractor is already listed, or the manifest holds no
    // CT-e at all. PossuiCTe is asked by the manifest's id, so the answer does not hang on the tab
    // being shown.
    if ((Q_Contratante.Active() && !Q_Contratante.IsEmpty()) || !PossuiCTe(id))
        return;
    // Scans the loaded rows by index, without moving the dataset's current row, and stops at the
    // first value that is not blank. A query that is not open counts as holding none.
    auto algumPreenchido = [](TQuery &q, const char *nome) {
        if (!q.Active())
            return false;
        const TField &f = q.FieldByName(QString::fromLatin1(nome));
        for (int i = 0; i < q.RecordCount(); ++i) {
            if (!vazio(q.ValueAt(i, f.Index())))
                return true;
        }
        return false;
    };
    // With CT-e and no contractor, one responsible CNPJ is enough, whether on a toll voucher or on
    // a CIOT row. Two vouchers of which only the second has a CNPJ pass; two without any, and no
    // CIOT, are refused.
    if (algumPreenchido(Q_ValePedagio, "VALE_PEDAGIO_RESPONSAVEL_CNPJ") || algumPreenchido(Q_MDfeCiot, "CNPJ_RESPONSAVEL_CIOT"))
        return;
    mensagem(tr("Atenção! É obrigatório informar o contratante caso os campos relativos a CIOT e CNPJ responsável e o "
                "vale pedágio não forem informados!"),
             TMsgDlgType::mtWarning);
    Abort();
}

void TF_MDFeDetalhe::validaAverbacao()
{
    // The insurance endorsement is demanded only of type 1, the carrier working for others. A
    // carrier of its own goods, type 2, passes without the database being asked.
    if (VariantText::AsInteger(valor(QStringLiteral("TIPO_EMITENTE"))) != 1)
        return;
    if (PossuiAverbacao(VariantText::AsLargeInt(valor(QStringLiteral("ID_MDFE")))))
        return;
    mensagem(tr("Atenção! É obrigatório informar a averbação do seguro quando o emitente se trata de um prestador de "
                "serviços!"),
             TMsgDlgType::mtWarning);
    Abort();
}

// Changes the closing state, with "F" to release and "R" to return to typing. b_FecharClick has
// already run the two checks before saving the header; they are repeated here so that a direct
// call cannot release without them.
void TF_MDFeDetalhe::fecharReabrirMDFe(const QString &Operacao, qlonglong id_mdfe)
{
    if (Operacao == QLatin1String("F")) {
        validaContratante();
        validaAverbacao();
    }
    const QString situacao = VariantText::AsString(valor(QStringLiteral("SITUACAO_FECHAMENTO")));
    // Only two moves exist: from "A" with "F", and from "F" with "R". A release of a manifest
    // already in "F" fits neither and ends here without a change.
    if (!((situacao == QLatin1String("A") && Operacao == QLatin1String("F"))
          || (situacao == QLatin1String("F") && Operacao == QLatin1String("R"))))
        return;
    // The state this editor saw: a release or return another user made
    // since is not undone.
    FecharReabrir(id_mdfe, situacao);
}

void TF_MDFeDetalhe::localizaCabecalho(const QVariant &id)
{
    // The list reads on demand: the server gives the row's place, so the
    // list is neither read whole nor walked row by row.
    MainTable->Locate(QStringLiteral("ID_MDFE"), QVariant(VariantText::AsLargeInt(id)));
}

// Switches the manifest between typing and released. The order is refusals first, then the save of
// what was typed, the change of state, and a fresh reading of the row, because the new state is
// written outside MainTable.
void TF_MDFeDetalhe::b_FecharClick()
{
    if (!MainTable)
        return;
    // A released manifest returns to typing through here. Every refusal
    // comes before the header is written: a refused press writes nothing.
    verificaGravacao(false);
    const QString situacao = VariantText::AsString(valor(QStringLiteral("SITUACAO_MDFE")));
    if (situacao == QLatin1String("C")) {
        mensagem(tr("Atenção! Operação não permitida, o MDFe está cancelado!"), TMsgDlgType::mtWarning);
        return;
    }
    // An empty fiscal status or "D" may go on; "C" was turned away above with its own message, and
    // other statuses mean the manifest has been transmitted.
    if (!situacao.isEmpty() && situacao != QLatin1String("D")) {
        mensagem(tr("Atenção! Operação não permitida, o MDFe já foi transmitido!"), TMsgDlgType::mtWarning);
        return;
    }
    // The direction follows from the current state: "A" is released and another state is returned.
    // Only "F" is in fact accepted for a return, by fecharReabrirMDFe.
    const QString operacao =
        VariantText::AsString(valor(QStringLiteral("SITUACAO_FECHAMENTO"))) != QLatin1String("A") ? QStringLiteral("R")
                                                                                               : QStringLiteral("F");
    if (operacao == QLatin1String("F")) {
        validaContratante();
        validaAverbacao();
    }
    // The header save would check the limits too, but it comes after the pending exits have run
    // and it is skipped for a row not in edit or insert. Checking here refuses a long text before
    // either.
    exigeTextosNoLimite();
    gravaCabecalhoAntes();
    // The id is kept aside before the table is closed, since it is what finds the row again. It is
    // read after the save, when the header is stored.
    const QVariant id = valor(QStringLiteral("ID_MDFE"));
    try {
        fecharReabrirMDFe(operacao, VariantText::AsLargeInt(id));
    } catch (const EFechamentoAlterado &e) {
        // The row is read again below, so the editor shows what the other
        // user left.
        mensagem(e.Message(), TMsgDlgType::mtWarning);
    }
    // gravaCabecalhoAntes leaves the row in edit. That edit still holds the old closing state, so
    // it is dropped and the table reopened; carrying on with it would show a state the database no
    // longer has.
    if (MainTable->Editing())
        MainTable->Cancel();
    MainTable->Close();
    MainTable->Open();
    // Reopening gives the table new fields, so the postal-code masks are set again before the row
    // is found and edited.
    aplicaMascaras();
    localizaCabecalho(id);
    MainTable->Edit();
    reabre(Q_Contratante);
    // Renames the button and sets the controls for the state just read, which may also be one left
    // by another user.
    atualizarSituacaoFechamento();
    reabre(Q_PagamentoFrete);
}

// Enabling ---------------------------------------------------------------------

void TF_MDFeDetalhe::habilitarControles(QWidget *container, bool flag)
{
    // Enables or disables the input controls below a container, going down through nested pages.
    // The pages themselves are not switched, so an inner page can be enabled again after an outer
    // one was disabled.
    if (!container)
        return;
    for (QObject *filho : container->children()) {
        auto *w = qobject_cast<QWidget *>(filho);
        if (!w)
            continue;
        // Grids and tab bars are passed over with their children: on a released manifest the user
        // can still scroll the lists and turn the pages.
        if (qobject_cast<TCustomGridView *>(w) || qobject_cast<QTabBar *>(w))
            continue;
        habilitarControles(w, flag);
        if (auto *edit = dynamic_cast<TEditControl *>(w)) {
            w->setEnabled(flag);
            // Only edits that can be typed in change colour. A read-only one is already painted in
            // the menu colour and would look editable if it were set to the window colour here.
            if (!edit->ReadOnly() && (dynamic_cast<QLineEdit *>(w) || dynamic_cast<QDateEdit *>(w)))
                edit->SetColor(flag ? clWindow : clMenu);
        } else if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w)) {
            w->setEnabled(flag);
        }
    }
    btnPesquisaEntidade->setEnabled(false);
}

// Sets the release button's text and what the user may touch from the closing state. Only "A"
// opens the controls. It runs after showing, after a release or return and on a change of
// language, and ends early while there is no open header to judge by.
void TF_MDFeDetalhe::atualizarSituacaoFechamento()
{
    const QString situacao = VariantText::AsString(valor(QStringLiteral("SITUACAO_FECHAMENTO")));
    b_Fechar->setText(situacao == QLatin1String("F") ? tr("Retornar Digitação") : tr("Liberar Emissão"));
    if (!MainTable || !MainTable->Active())
        return;
    const bool aberto = situacao == QLatin1String("A");
    habilitarControles(pnlPrincipal, aberto);
    // A manifest with ORIGEM "A" is only partly open. Four whole pages are closed first, then the
    // route, remarks, contractor, insurance, CIOT and loading parts are opened. Most of these lie
    // inside the closed pages, so the reverse order would close them again.
    if (aberto && VariantText::AsString(valor(QStringLiteral("ORIGEM"))) == QLatin1String("A")) {
        for (QWidget *w : {tabDados, tabDocumentos, tabTransporte, tabTotais})
            habilitarControles(w, false);
        for (QWidget *w : {tabPercurso, tabObservacoes, tabContratante, tabSeguro, tabCIOT, pnlCarregamento})
            habilitarControles(w, true);
    }
}

// Vehicles -----------------------------------------------------------------------

QString TF_MDFeDetalhe::veiculosInformados(int posicao) const
{
    // Collects the codes of the four positions for the vehicle search. The resulting text is bound
    // to :informados, which the search splits at the commas to leave out those vehicles.
    std::array<QVariant, 4> codigos;
    for (int i = 0; i < 4; ++i)
        codigos[size_t(i)] = valor(QString::fromLatin1(kCampoVeiculo[i]));
    return VeiculosInformados(codigos, posicao);
}

// Leaves Q_BuscaVeiculo standing on the vehicle just read, and mostraVeiculo and the exits take
// their values from there. A later call replaces it, so what is needed must be used before the
// next vehicle is read.
bool TF_MDFeDetalhe::leVeiculo(const QVariant &codigo)
{
    Q_BuscaVeiculo.Close();
    Q_BuscaVeiculo.ParamByName(QStringLiteral("VEICULO")).SetAsFloat(VariantText::AsFloat(codigo));
    Q_BuscaVeiculo.Open();
    return !Q_BuscaVeiculo.IsEmpty();
}

// posicao counts from 1, the label arrays from 0. Only the captions are shown or hidden; the
// values beside them come from the header fields.
void TF_MDFeDetalhe::mostraRotulosVeiculo(int posicao, bool visivel)
{
    const int i = posicao - 1;
    for (QWidget *w : std::initializer_list<QWidget *>{lblPlaca[i], lblRenavam[i], lblProprietario[i]})
        w->setVisible(visivel);
}

// Empties the four display columns but not the vehicle's code. Callers that want the position
// empty set the code field to null themselves.
void TF_MDFeDetalhe::limpaVeiculo(int posicao)
{
    for (const char *sufixo : {"NOME", "PLACA", "RENAVAM", "PROPRIETARIO"})
        defineCampo(campoVeiculo(posicao, sufixo), QVariant());
}

// Needs a successful leVeiculo just before it and a row already in edit: the values come from that
// query, and defineCampo would otherwise start an edit of its own.
void TF_MDFeDetalhe::mostraVeiculo(int posicao)
{
    defineCampo(campoVeiculo(posicao, "NOME"), Q_BuscaVeiculo.FieldValues(QStringLiteral("DESCRICAO_VEICULO")));
    defineCampo(campoVeiculo(posicao, "PLACA"), Q_BuscaVeiculo.FieldValues(QStringLiteral("PLACA")));
    defineCampo(campoVeiculo(posicao, "RENAVAM"), Q_BuscaVeiculo.FieldValues(QStringLiteral("RENAVAM")));
    defineCampo(campoVeiculo(posicao, "PROPRIETARIO"), Q_BuscaVeiculo.FieldValues(QStringLiteral("DESC_PROPRITARIO")));
    mostraRotulosVeiculo(posicao, true);
}

void TF_MDFeDetalhe::habilitaReboques(bool habilita)
{
    // Starts at index 1, so the towing vehicle's own edit and button are untouched.
    for (int i = 1; i < 4; ++i) {
        edtVeiculo[i]->setEnabled(habilita);
        edtVeiculo[i]->SetColor(habilita ? clWindow : QColor(0xB4, 0xB4, 0xB4));
        btnVeiculo[i]->setEnabled(habilita);
    }
}

void TF_MDFeDetalhe::edtVeiculoEnter()
{
    // Notes the vehicle and clears the typed flag on entering, so the exit compares with what
    // stood here at the start of this visit and not with an earlier one.
    veiculoOld = VariantText::AsFloat(valor(QStringLiteral("VEICULO1_CODIGO")));
    m_veiculoAlterado = false;
}

// Checks the towing vehicle, shows its data, replaces the manifest's driver when the vehicle was
// changed, and settles the trailers. It also runs when the transport page is opened, so it must
// tell a real change from a mere display and must not write to a row that is not being edited.
void TF_MDFeDetalhe::edtVeiculoExit()
{
    if (!MainTable || !MainTable->Active())
        return;
    const QVariant codigo = valor(QStringLiteral("VEICULO1_CODIGO"));
    // The flag is taken and cleared at once, so it counts for one exit. If this method aborts or
    // runs again, the same typing is not treated as a second change.
    const bool alterado = m_veiculoAlterado;
    m_veiculoAlterado = false;
    const bool editavel = MainTable->Editing();
    // Trailers need a towing vehicle: when it is empty the trailers are disabled and, in a row
    // being edited, all four positions lose code and data.
    if (vazio(codigo)) {
        lblRNTRCVeiculo->clear();
        habilitaReboques(false);
        for (int n = 1; n <= 4; ++n) {
            mostraRotulosVeiculo(n, false);
            if (editavel) {
                defineCampo(QString::fromLatin1(kCampoVeiculo[n - 1]), QVariant());
                limpaVeiculo(n);
            }
        }
        return;
    }
    // An unknown or inactive vehicle is refused: code and data are cleared, the focus goes back
    // and the rest of the handler is skipped. The trailers are not touched.
    if (!leVeiculo(codigo)) {
        mensagem(tr("Veículo inválido ou não cadastrado."), TMsgDlgType::mtWarning);
        if (editavel) {
            defineCampo(QStringLiteral("VEICULO1_CODIGO"), QVariant());
            limpaVeiculo(1);
        }
        mostraRotulosVeiculo(1, false);
        lblRNTRCVeiculo->clear();
        if (edtVeiculo[0]->isEnabled() && edtVeiculo[0]->isVisible())
            edtVeiculo[0]->setFocus();
        Abort();
    }
    lblRNTRCVeiculo->clear();
    const qlonglong veiculo = VariantText::AsLargeInt(codigo);
    for (int n = 2; n <= 4; ++n) {
        // The same vehicle may not stand in two positions. Codes are compared as whole numbers:
        // with 15 typed here and 15 in position 3, the loop stops at n = 3 and aborts. An empty
        // trailer is skipped before it is converted.
        if (!vazio(valor(QString::fromLatin1(kCampoVeiculo[n - 1])))
            && VariantText::AsLargeInt(valor(QString::fromLatin1(kCampoVeiculo[n - 1]))) == veiculo) {
            mensagem(tr("Veículo já foi Informado."), TMsgDlgType::mtWarning);
            if (edtVeiculo[0]->isEnabled() && edtVeiculo[0]->isVisible())
                edtVeiculo[0]->setFocus();
            Abort();
        }
    }
    // In a row being edited the display columns are rewritten from the register. In one that is
    // only shown they keep what the row was read with, and just the captions appear.
    if (editavel)
        mostraVeiculo(1);
    else
        mostraRotulosVeiculo(1, true);
    const QString rntrc = Q_BuscaVeiculo.FieldByName(QStringLiteral("RNTRC")).AsString();
    const TDataSetState estado = MainTable->State();
    // In an edited row the vehicle is compared with the value as read from the database; a new row
    // has no such value, so there the typed flag decides. The missing-RNTRC warning thus does not
    // come up each time an unchanged manifest is shown.
    const bool trocado =
        (estado == TDataSetState::dsEdit && VariantText::AsLargeInt(campo(QStringLiteral("VEICULO1_CODIGO")).OldValue()) != veiculo)
        || (estado == TDataSetState::dsInsert && alterado);
    if (rntrc.trimmed().isEmpty() && trocado)
        mensagem(tr("O Número RNTRC do Veículo ") + QString::number(veiculo) + tr(" não foi preenchido no cadastro de Bens."),
                 TMsgDlgType::mtWarning);
    else
        lblRNTRCVeiculo->setText(rntrc);

    // This compares with veiculoOld, not with the stored value. Say 10 is stored and 12 is typed:
    // the driver is replaced and veiculoOld becomes 12, so leaving the field again with 12 does
    // nothing, although the stored value is still 10. A driver chosen by hand after that is kept.
    const bool motoristaMuda = (estado == TDataSetState::dsEdit && double(veiculo) != veiculoOld)
                               || (estado == TDataSetState::dsInsert && alterado);
    // Read-only, the vehicle is shown and nothing is written.
    if (motoristaMuda && podeGravar()) {
        // The driver rows are written to the database under the manifest's id, so a new header
        // must be stored first. A header already stored stays in edit and is not saved here.
        gravaCabecalhoAntes(true);
        if (!MainTable->Editing())
            MainTable->Edit();
        // Set before the replacement, which can refuse and abort. The same vehicle is then not
        // tried a second time on the next exit of the field.
        veiculoOld = double(veiculo);
        trocaMotoristaDoVeiculo(codigo);
    }

    const QString tipoRodado = Q_BuscaVeiculo.FieldByName(QStringLiteral("TIPO_RODADO")).AsString();
    // Only the type "03" takes trailers; for another type the trailer fields are disabled and,
    // when the row is being edited, emptied. edtVeiculoReboqueExit applies the other side of this
    // rule and refuses an "03" as a trailer.
    if (tipoRodado != QLatin1String("03")) {
        habilitaReboques(false);
        for (int n = 2; n <= 4; ++n) {
            mostraRotulosVeiculo(n, false);
            if (MainTable->Editing()) {
                defineCampo(QString::fromLatin1(kCampoVeiculo[n - 1]), QVariant());
                limpaVeiculo(n);
            }
        }
    } else if (edtVeiculo[0]->isEnabled()) {
        habilitaReboques(true);
        // The vehicles linked to the towing vehicle in the register are proposed as trailers, but
        // only in a row open for change, since this overwrites the trailer codes.
        if (btnVeiculo[0]->isEnabled() && MainTable->Editing()) {
            TQuery vinculados;
            vinculados.SQL.SetText(QStringLiteral("select codigo_equipamento_vinculado from kaldo_fro.equipamento_vinculado\n"
                                                  " where codigo_equipamento = :veiculo order by id_equipamento_vinculado"));
            vinculados.ParamByName(QStringLiteral("veiculo")).SetAsFloat(double(veiculo));
            vinculados.Open();
            int posicao = 2;
            // Links fill positions 2 to 4 in the order they were registered, and a fourth link is
            // ignored. With two links, positions 2 and 3 are written and posicao ends at 4; with
            // none it stays 2, and the trailers already in the row are kept.
            for (vinculados.First(); !vinculados.Eof() && posicao <= 4; vinculados.Next(), ++posicao)
                defineCampo(QString::fromLatin1(kCampoVeiculo[posicao - 1]), vinculados.Fields(0).Value());
            if (posicao > 2) {
                // The codes were set without passing through their fields, so the exits are run to
                // check them and fill in names and plates. Position 4 is included even when no
                // link reached it.
                for (int n = 2; n <= 4; ++n)
                    edtVeiculoReboqueExit(n);
            }
        }
    }
}

// Replaces the manifest's drivers by the one registered for the vehicle. A vehicle without a
// driver changes nothing, so the present drivers stay. The write goes straight to the database,
// past Q_Motorista, which is why that query is read again at the end.
void TF_MDFeDetalhe::trocaMotoristaDoVeiculo(const QVariant &codigo)
{
    const std::optional<TMotorista> motorista = MotoristaDoVeiculo(codigo);
    if (!motorista)
        return;
    try {
        SubstituirMotoristas(VariantText::AsLargeInt(valor(QStringLiteral("ID_MDFE"))), *motorista);
    } catch (const TMotoristaRecusado &recusa) {
        // The refusal carries its own text; a missing piece of information shows as a warning and
        // other reasons as an error. Abort also stops edtVeiculoExit, so the trailer step is not
        // reached.
        mensagem(recusa.texto, recusa.tipo == TMotoristaRecusado::Tipo::NaoInformado ? TMsgDlgType::mtWarning
                                                                                      : TMsgDlgType::mtError);
        Abort();
    }
    reabre(Q_Motorista);
}

// Checks one trailer position, from 2 to 4, and shows its data. It is called for a single field
// and also for the three positions in rising order, and the hiding of captions below depends on
// that order.
void TF_MDFeDetalhe::edtVeiculoReboqueExit(int posicao)
{
    if (!MainTable || !MainTable->Active())
        return;
    const QVariant codigo = valor(QString::fromLatin1(kCampoVeiculo[posicao - 1]));
    const bool editavel = MainTable->Editing();
    if (vazio(codigo)) {
        if (editavel)
            limpaVeiculo(posicao);
        // Captions are hidden from this position on. With position 2 empty and 3 filled, the call
        // for 2 hides those of 2 to 4 and the later call for 3 shows its own again; in falling
        // order they would stay hidden.
        for (int n = posicao; n <= 4; ++n)
            mostraRotulosVeiculo(n, false);
        return;
    }
    if (leVeiculo(codigo)) {
        const qlonglong veiculo = VariantText::AsLargeInt(codigo);
        // Compares with the towing vehicle as well as with the other trailers, skipping the
        // position itself, which would otherwise match its own code.
        for (int n = 1; n <= 4; ++n) {
            if (n != posicao && !vazio(valor(QString::fromLatin1(kCampoVeiculo[n - 1])))
                && VariantText::AsLargeInt(valor(QString::fromLatin1(kCampoVeiculo[n - 1]))) == veiculo) {
                mensagem(tr("Veículo já foi Informado."), TMsgDlgType::mtWarning);
                if (edtVeiculo[posicao - 1]->isEnabled() && edtVeiculo[posicao - 1]->isVisible())
                    edtVeiculo[posicao - 1]->setFocus();
                Abort();
            }
        }
        // The search for a trailer does not offer type "03", but a code typed by hand can still
        // name one, so the rule is checked here too.
        if (Q_BuscaVeiculo.FieldByName(QStringLiteral("TIPO_RODADO")).AsString() == QLatin1String("03")) {
            mensagem(tr("Já foi informado um Veículo com o Tipo Rodado Cavalo Mecânico."), TMsgDlgType::mtWarning);
            if (edtVeiculo[posicao - 1]->isEnabled() && edtVeiculo[posicao - 1]->isVisible())
                edtVeiculo[posicao - 1]->setFocus();
            Abort();
        }
        if (editavel)
            mostraVeiculo(posicao);
        else
            mostraRotulosVeiculo(posicao, true);
        return;
    }
    // An unknown trailer loses its display data and gets the focus back, while the typed code
    // stays in the field. There is no Abort here, so when the positions are run in turn the
    // following ones are still handled.
    mensagem(tr("Veículo inválido ou não cadastrado."), TMsgDlgType::mtWarning);
    if (editavel)
        limpaVeiculo(posicao);
    for (int n = posicao; n <= 4; ++n)
        mostraRotulosVeiculo(n, false);
    if (edtVeiculo[posicao - 1]->isEnabled() && edtVeiculo[posicao - 1]->isVisible())
        edtVeiculo[posicao - 1]->setFocus();
}

// Opens the vehicle search for a position, leaving out the vehicles already given, and then runs
// that position's exit. The button's state decides whether anything happens, so trailers cannot be
// searched while they are disabled.
void TF_MDFeDetalhe::btnVeiculoClick(int posicao)
{
    QToolButton *b = btnVeiculo[posicao - 1];
    if (!b->isEnabled() || !F_PesquisaGlobal5)
        return;
    TDBEdit *edit = edtVeiculo[posicao - 1];
    if (edit->isEnabled() && edit->isVisible())
        edit->setFocus();
    QString sql = QStringLiteral(
        "select codigo_equipamento \"Código\", substr(kaldo_fro.descricao_equipamento(codigo_equipamento), 1, 30)"
        " \"Descrição\", numero_placa \"Placa\", rntrc \"RNTRC\"\n"
        "  from kaldo_fro.equipamento\n"
        " where ativo_inativo = 'A'\n"
        "   and not (codigo_equipamento = any (string_to_array(:informados, ',')::numeric[]))");
    // Towing units are not offered as trailers. The coalesce matters: for a vehicle without a
    // type, a plain comparison with '03' would give null and drop it from the list.
    if (posicao > 1)
        sql += QStringLiteral("\n   and coalesce(tipo_rodado, '') <> '03'");
    const QVariant escolhido = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, QString(),
                                                       {{QStringLiteral("informados"), veiculosInformados(posicao)}});
    if (VariantText::IsNull(escolhido))
        return;
    // A picked vehicle reaches the edit without being typed, so the flag is set by hand. Without
    // it a new manifest would take the vehicle as unchanged and keep its former driver.
    if (posicao == 1)
        m_veiculoAlterado = true;
    defineCampo(QString::fromLatin1(kCampoVeiculo[posicao - 1]), escolhido);
    if (posicao == 1)
        edtVeiculoExit();
    else
        edtVeiculoReboqueExit(posicao);
}

// Drivers ------------------------------------------------------------------------

void TF_MDFeDetalhe::Q_MotoristaAfterInsert()
{
    // The key is drawn when the row is created, not when it is stored, so a row that is then
    // cancelled leaves a gap in the sequence. ID_MDFE comes from the header, which editaFilho has
    // saved by then.
    Q_Motorista.FieldByName(QStringLiteral("ID_MDFE_MOTORISTA"))
        .SetValue(ProximoSequencial(QStringLiteral("kaldo_fis.SQ_MDFE_MOTORISTA")));
    Q_Motorista.FieldByName(QStringLiteral("ID_MDFE")).SetValue(valor(QStringLiteral("ID_MDFE")));
}

void TF_MDFeDetalhe::Q_MotoristaBeforePost()
{
    try {
        // Turns the employee code picked in the dialog into the entity id that is stored. A
        // refusal raises before the field is set, and Abort then keeps the row from being posted.
        Q_Motorista.FieldByName(QStringLiteral("ID_ENTIDADE"))
            .SetValue(ValidarMotorista(Q_Motorista.FieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).Value()));
    } catch (const TMotoristaRecusado &recusa) {
        mensagem(recusa.texto, recusa.tipo == TMotoristaRecusado::Tipo::NaoInformado ? TMsgDlgType::mtWarning
                                                                                      : TMsgDlgType::mtError);
        Abort();
    }
}

// The common path of the child buttons: check that the action is possible, refuse a manifest that
// may not change, store the header, and then let the dialog do its work. The tests come before the
// header save, so a press that leads nowhere writes nothing.
void TF_MDFeDetalhe::editaFilho(QWidget *botao, TF_DetailGrid5 *dialogo, TQuery &query, AcaoFilho acao)
{
    if (!botao->isEnabled() || (acao != AcaoFilho::Inclui && query.IsEmpty()))
        return;
    verificaGravacao();
    gravaCabecalhoAntes();
    switch (acao) {
    case AcaoFilho::Inclui:
        dialogo->NovoRegistro(query);
        break;
    case AcaoFilho::Altera:
        dialogo->AlteraRegistro(query);
        break;
    case AcaoFilho::Exclui:
        // The delete works on the open dataset itself: nothing to reload.
        dialogo->ExcluiRegistro(query, true);
        return;
    }
    // The query is read again after the dialog whether or not something was entered, which brings
    // the rows back in their stored order and with the values of joined columns.
    reabre(query);
}

void TF_MDFeDetalhe::btnInserirMotClick()
{
    editaFilho(btnInserirMot, F_MDFeDetalheMotorista, Q_Motorista, AcaoFilho::Inclui);
}

void TF_MDFeDetalhe::btnAlterarMotoristaClick()
{
    editaFilho(btnAlterarMotorista, F_MDFeDetalheMotorista, Q_Motorista, AcaoFilho::Altera);
}

void TF_MDFeDetalhe::btnExcluiMotClick()
{
    editaFilho(btnExcluiMot, F_MDFeDetalheMotorista, Q_Motorista, AcaoFilho::Exclui);
}

// Route states and seals -------------------------------------------------------------

void TF_MDFeDetalhe::btnIncluiPercursoClick()
{
    verificaGravacao();
    // Only a new header has to be stored before a route row can refer to it. One already stored
    // keeps its unsaved changes in the editor.
    gravaCabecalhoAntes(true);
    if (grdPercurso->isVisible())
        grdPercurso->setFocus();
    if (!F_PesquisaGlobal5)
        return;
    const QVariant uf = F_PesquisaGlobal5->Open(
        QStringLiteral("select uf \"UF\", nome \"Nome\", codigo_orgao_sefaz \"Código Sefaz\" from kaldo_mat.estado"
                       " order by uf"),
        1, 2, 3, pgWordSearch, QString());
    if (!vazio(uf)) {
        // A route state needs no dialog: the UF is picked in the search and the rest is filled
        // here. The row takes its own key, the manifest's id and the state's numeric code, looked
        // up by the UF.
        Q_Percurso.Append();
        Q_Percurso.FieldByName(QStringLiteral("ID_MDFE_UF_PERCURSO"))
            .SetValue(ProximoSequencial(QStringLiteral("kaldo_fis.sq_mdfe_uf_percurso")));
        Q_Percurso.FieldByName(QStringLiteral("ID_MDFE")).SetValue(valor(QStringLiteral("ID_MDFE")));
        Q_Percurso.FieldByName(QStringLiteral("UF")).SetValue(uf);
        Q_Percurso.FieldByName(QStringLiteral("UF_CODIGO"))
            .SetValue(BuscaCampo(QStringLiteral("KALDO_MAT.ESTADO"), QStringLiteral("CODIGO_ORGAO_SEFAZ"),
                                 QStringLiteral("UF"), {}, VariantText::AsString(uf)));
        // Post puts the row only into the query's cache; gravaImediato is what sends it to the
        // database.
        Q_Percurso.Post();
        try {
            gravaImediato(Q_Percurso);
        } catch (...) {
            // A row the database refuses is taken out of the cache and the list read again before
            // the error goes on. Left in the cache, it would be sent once more with the next state
            // added.
            Q_Percurso.CancelUpdates();
            reabre(Q_Percurso);
            throw;
        }
    }
    // Reads the state's name, which comes from the join and is missing in the row just appended.
    reabre(Q_Percurso);
}

void TF_MDFeDetalhe::btnExcluiPercursoClick()
{
    verificaGravacao();
    if (MessageDlg(IDS_0(), TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    if (!Q_Percurso.Active() || Q_Percurso.IsEmpty())
        return;
    // The row leaves the cached list first and the database in the next step. If that fails,
    // CancelUpdates brings it back to the grid and the error goes on to the caller.
    Q_Percurso.Delete();
    try {
        gravaImediato(Q_Percurso);
    } catch (...) {
        Q_Percurso.CancelUpdates();
        throw;
    }
}

void TF_MDFeDetalhe::Q_LacreAfterInsert()
{
    // As with the drivers, the key is drawn at insertion and the seal is tied to the header that
    // editaFilho has stored beforehand.
    Q_Lacre.FieldByName(QStringLiteral("ID_MDFE_LACRE")).SetValue(ProximoSequencial(QStringLiteral("kaldo_fis.SQ_MDFE_LACRE")));
    Q_Lacre.FieldByName(QStringLiteral("ID_MDFE")).SetValue(valor(QStringLiteral("ID_MDFE")));
}

void TF_MDFeDetalhe::btnIncluiLacreClick()
{
    editaFilho(btnIncluiLacre, F_MDFeDetalheLacre, Q_Lacre, AcaoFilho::Inclui);
}

void TF_MDFeDetalhe::btnExcluiLacreClick()
{
    editaFilho(btnExcluiLacre, F_MDFeDetalheLacre, Q_Lacre, AcaoFilho::Exclui);
}
