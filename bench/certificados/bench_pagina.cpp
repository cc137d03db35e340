// A certificate page of 44 lines by 142 columns at 17 characters per inch:
// a plant routine fills every cell (product lines in the condensed font,
// the closing block) and the window sends the job raw to a text printer.
// The page's ESC/P is built in one pass into a buffer reserved once: the
// bench fails when the bytes outgrow the first reservation, when the job
// differs from one run to the next, or when a job is missing.
#include "framework/core/RotinasModulo.h"
#include "platform/core/TQuery.h"
#include "platform/core/TextoImpressao.h"
#include "printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "support/DbFixture.h"
#include "support/FakePrinters.h"
#include "support/FakeSpooler.h"
#include "support/ScopedSetting.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QToolButton>
#include <cstdio>

namespace {

using Janela = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

// Every line of the page: product lines alternate fonts, the closing block
// of the certificate goes over them.
void escrevePagina(Janela &j)
{
    const int colunas = j.RDprint1.Colunas;
    const QString linha = QString(colunas, QLatin1Char('x'));
    for (int l = 1; l <= j.RDprint1.Linhas; ++l)
        j.RDprint1.ImpF(l, 1, linha, l % 2 ? TFonteTexto::comp17 : TFonteTexto::normal);
    j.Q_Relatorio.First();
    j.Total_Peso = 98765.4321;
    j.Total_Quantidade = 12;
    j.ImprimeTotaisCertificadoSanitario();
}

// The buffer the ESC/P writer reserves for a document of the format.
qsizetype reserva(const TFormatoTexto &f, int paginas)
{
    return qsizetype(paginas) * (f.Linhas + f.MargemSuperior) * (f.Colunas + f.MargemEsquerda + 4) + 16;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DbFixture db;
    db.dataBase();
    db.exec(QStringLiteral(
        "delete from kaldo.config_kaldo;"
        "insert into kaldo.config_kaldo (calculo_faturamento, imprime_certificado_inspecao) values ('METODO_C', 'planta');"
        "insert into kaldo_fis.empresa (codigo_empresa, razao_social, cidade, uf, sif) values (1, 'Frigorifico', 'Dourados', 'MS', '4963');"
        "insert into kaldo_ven.parametros (codigo_empresa, informar_numero_sif) values (1, 1);"
        "insert into kaldo_fin.cliente (codigo_cliente, razao_social, cidade, uf) values (60, 'Cliente', 'Campo Grande', 'MS');"
        "insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, data_emissao) values (101, 1, '2026-03-09');"
        "insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio, sequencial_nota_saida, nota_saida,"
        "  codigo_empresa, codigo_cliente, situacao) values (101, 0, 601, 9101, 1, 60, 'I');"
        "insert into kaldo_mat.item_nota_servico (id_item_nota_servico, sequencial_nota_saida, descricao, quantidade, peso)"
        "  select g, 601, 'Produto ' || g, g, g * 10 from generate_series(1, 30) g"));
    TQuery nota;
    nota.SQL.SetText(QStringLiteral("select 601 sequencial_nota_saida, 9101 nota_saida, 1 codigo_empresa,"
                                    " 'Dourados - MS' cidade, 'Frigorifico' nome_empresa"));
    nota.Open();
    RotinasModulo::Registra(QStringLiteral("planta"), [](void *janela) { escrevePagina(**static_cast<Janela **>(janela)); });

    ScopedSetting texto(QStringLiteral("IMPRESSORAS_TEXTO"), "Matricial");
    FakePrinters impressoras({QStringLiteral("Matricial")});
    FakeSpooler spooler;

    auto *janela = TForm::Create<Janela>();
    F_Rel_Nota_Avulsa_Certificado_Inspecao = janela;
    janela->NotaOrigem = &nota;
    janela->FormShow();
    janela->rbCertificadoSanitario->setChecked(true);

    // The whole window: query, plant routine, page and the raw job (the
    // page alone below reads the window's open product query).
    const int trabalhos = 20;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < trabalhos; ++i)
        janela->B_VisualizaClick(janela->B_Imprime);
    const double msTrabalho = double(t.nsecsElapsed()) / 1e6 / trabalhos;
    const auto lp = spooler.calls(QStringLiteral("lp"));
    bool iguais = lp.size() == trabalhos;
    for (const auto &c : lp)
        iguais = iguais && c.input == lp.first().input;

    // The page alone: written cell by cell and turned into ESC/P.
    const int paginas = 2000;
    t.restart();
    qsizetype bytes = 0;
    bool umaReserva = true;
    for (int i = 0; i < paginas; ++i) {
        janela->RDprint1.Abrir();
        escrevePagina(*janela);
        const QByteArray escp = EscPDocumento(*janela->RDprint1.Documento());
        umaReserva = umaReserva && escp.capacity() == reserva(janela->RDprint1.Formato(), 1);
        bytes = escp.size();
        janela->RDprint1.Descartar();
    }
    const double msPagina = double(t.nsecsElapsed()) / 1e6 / paginas;

    const TFormatoTexto f = janela->RDprint1.Formato();
    std::printf("page %d x %d at %d cpi: %.3f ms per page, %lld bytes, one reservation: %s\n", f.Linhas, f.Colunas,
                f.CaracteresPorPolegada, msPagina, qlonglong(bytes), umaReserva ? "yes" : "no");
    std::printf("window to raw queue: %.2f ms per job (%lld jobs, identical: %s)\n", msTrabalho, qlonglong(lp.size()),
                iguais ? "yes" : "no");
    F_Rel_Nota_Avulsa_Certificado_Inspecao = nullptr;
    janela->Free();
    RotinasModulo::Limpa();
    return umaReserva && iguais ? 0 : 1;
}
