/*
 * Runs one text print job at a time: Abrir fixes the page format, ImpF and Novapagina fill the
 * document, and Fechar previews or prints it. Changes to the set-up fields after Abrir do not
 * reach the open job's format, while Previsualizar, Copias, Impressora and Titulo are read at
 * closing.
 */
#include "platform/RDprint.h"

#include "platform/ImpressoraTexto.h"
#include "platform/ReportPrint.h"
#include "platform/core/Exceptions.h"

#include <QCoreApplication>
#include <cmath>

TFormatoTexto TRDprint::Formato() const
{
    TFormatoTexto f;
    f.Linhas = Linhas;
    f.Colunas = Colunas;
    f.LinhasPorPolegada = LinhasPorPolegada;
    f.CaracteresPorPolegada = CaracteresPorPolegada;
    // The printer starts at its own top and left edge: the margins become
    // whole blank lines and columns at the page's spacing and pitch.
    f.MargemSuperior = int(std::lround(MargemSuperior / f.AlturaLinhaMm()));
    // With columns 2.54 mm wide, a 10 mm margin is 3.94 columns and becomes 4.
    f.MargemEsquerda = int(std::lround(MargemEsquerda / f.LarguraColunaMm()));
    return f;
}

void TRDprint::Abrir()
{
    m_documento.emplace(Formato());
    m_aberto = true;
    m_escrito = false;
}

void TRDprint::ImpF(int linha, int coluna, const QString &texto, TFonteTexto fonte)
{
    if (!m_aberto)
        throw Exception(QCoreApplication::translate("TRDprint", "A impressão não foi iniciada."));
    m_documento->Escreve(linha, coluna, texto, fonte);
    // An empty string does not count as writing, but blanks do.
    m_escrito = m_escrito || !texto.isEmpty();
}

void TRDprint::Novapagina()
{
    if (!m_aberto)
        throw Exception(QCoreApplication::translate("TRDprint", "A impressão não foi iniciada."));
    m_documento->NovaPagina();
}

void TRDprint::Descartar() { m_aberto = false; }

void TRDprint::Fechar()
{
    if (!m_aberto)
        return;
    // Cleared before any output, so a second Fechar after a failed print does not send the job
    // again.
    m_aberto = false;
    if (!m_escrito)
        return;
    if (Previsualizar) {
        TReport relatorio;
        relatorio.Name = Titulo;
        MontaRelatorioTexto(*m_documento, relatorio);
        relatorio.DeviceType = QStringLiteral("Screen");
        PrintReport(relatorio);
        return;
    }
    // Zero or negative copies still print one; the preview ignores the number.
    for (int i = 0; i < qMax(1, Copias); ++i)
        ImprimeDocumentoTexto(*m_documento, Impressora);
}
