/*
 * Holds record pieces that CNAB 400 remittances and returns have in common. For a return,
 * LerRetorno400 drives the reading: it passes the header and the detail lines to the readers it
 * was given and adds the titles to the batch. LerCabecalhoRetorno400 and LerValoresRetorno400 are
 * building blocks for such readers. Record positions count from 1, while the string checks on
 * Linha() count from 0.
 */
#include "cobranca/core/cobLeiaute.h"
#include "cobranca/core/cobTexto.h"
#include "platform/core/Exceptions.h"

QString cob::CodigoInscricao400(TTipoInscricao tipo)
{
    switch (tipo) {
    case tiPessoaFisica: return QStringLiteral("01");
    case tiPessoaJuridica: return QStringLiteral("02");
    default: return QStringLiteral("03");
    }
}

TTipoInscricao cob::LerInscricao400(QStringView codigo)
{
    if (codigo == u"01")
        return tiPessoaFisica;
    if (codigo == u"02")
        return tiPessoaJuridica;
    return tiOutro;
}

QString cob::EnderecoLinha(const TCobEndereco &e)
{
    return e.Rua + u' ' + e.Numero + u' ' + e.Complemento;
}

void cob::EnderecoSacado400(TCobRegistroSaida &r, const TCobPessoa &sacado)
{
    const TCobEndereco &e = sacado.Endereco;
    // The fields join without a gap: 275 + 40 = 315, then 327, 335 and 350, ending at 351.
    r.Esquerda(275, EnderecoLinha(e), 40)
        .Esquerda(315, e.Bairro, 12)
        .ZerosDireita(327, e.CEP, 8, TCobCampo::CEPSacado)
        .Esquerda(335, e.Cidade, 15)
        .Direita(350, e.Estado, 2);
}

QString cob::TrailerRemessa400(int titulos)
{
    // The count takes in the header and the trailer, hence + 2: ten titles give 12. Widths 1 + 393
    // + 6 fill the 400 positions.
    return TCobRegistroSaida(400)
        .Em(1, QStringLiteral("9"))
        .Brancos(2, 393)
        .Zeros(395, titulos + 2, 6, TCobCampo::QuantidadeRegistros)
        .Texto();
}

void cob::LerValoresRetorno400(const TCobRegistroEntrada &r, TCobTitulo &t)
{
    t.ValorDocumento = r.Centavos(153, 165);
    t.ValorDespesaCobranca = r.Centavos(176, 188);
    t.ValorIOF = r.Centavos(215, 227);
    t.ValorAbatimento = r.Centavos(228, 240);
    t.ValorDesconto = r.Centavos(241, 253);
    t.ValorMoraJuros = r.Centavos(267, 279);
    t.ValorOutrosCreditos = r.Centavos(280, 292);
    Atribuir(t.Sacado.Nome, r.Campo(325, 354));
}

void cob::FalhaOcorrenciaRemessa(const TCobTitulo &t)
{
    throw Exception(QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2").arg(t.NossoNumero, t.SeuNumero));
}

QString cob::PrimeiraLinhaRetorno(TCobFonteLinhas &retorno)
{
    QString linha;
    if (!retorno.Proxima(linha))
        throw Exception(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    return linha;
}

void cob::LerCabecalhoRetorno400(const TCobRegistroEntrada &r, TCobTitulo &t, TCobranca &cobranca,
                                 const QString &textoNaoRetorno, const QString &codigo, const QString &nome, int posicaoNumero)
{
    if (r.Linha().left(19) != u"02RETORNO01COBRANCA")
        throw Exception(cobranca.NomeArquivo + textoNaoRetorno);
    // mid(76, 3) is the same place as Texto(77, 79) below.
    if (r.Linha().mid(76, 3) != codigo)
        throw Exception(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(codigo, nome));
    t.Cedente.Nome = r.Aparado(47, 76);
    t.Cedente.ContaBancaria.Banco.SetCodigo(r.Texto(77, 79));
    cobranca.DataArquivo = r.DataCurta(95);
    cobranca.NumeroArquivo = r.Inteiro(posicaoNumero, posicaoNumero + 4);
}

bool cob::LerRetorno400(TCobranca &cobranca, TCobFonteLinhas &retorno, const TLeitorRegistro &cabecalho,
                        const TLeitorRegistro &detalhe)
{
    // One title serves the whole file: what the header sets is carried into the copies, and a
    // field the detail reader leaves alone keeps the previous record's value.
    TCobTitulo trabalho;
    cobranca.Titulos.Clear();
    QString linha = PrimeiraLinhaRetorno(retorno), seguinte;
    cabecalho(TCobRegistroEntrada(linha, 1, 400), trabalho);
    // A return with nothing after its header succeeds with no titles.
    if (!retorno.Proxima(linha))
        return true;
    // A line is read once the next one is there: the last is the trailer.
    for (int numero = 2; retorno.Proxima(seguinte); ++numero) {
        if (linha.startsWith(u'1')) {
            detalhe(TCobRegistroEntrada(linha, numero, 400), trabalho);
            cobranca.Titulos.Add(trabalho);
        }
        // With a header, A, B and a trailer, A is handled once B has arrived and B once the
        // trailer has; the trailer itself is not handed on.
        linha.swap(seguinte);
    }
    return true;
}
