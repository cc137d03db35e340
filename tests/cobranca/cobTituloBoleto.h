/*
 * Builds a title for the printed slip in three layers: bank, account and number fields from the
 * standard title, then fixed parties, amount and instructions, then the caller's overrides.
 */
#pragma once
// The standard title with the parties and amounts a printed slip shows.
#include "cobVariacoes.h"

inline void preencherTituloBoleto(TCobTitulo &t, const QString &codigo, const QString &variacao = {})
{
    // Comes first because it supplies what is not set below, among it the due date of 15 March
    // 2026, 33 days after the document date.
    preencherTituloPadrao(t, codigo);
    t.Cedente.Nome = QStringLiteral("Transportes Kaldo Ltda");
    t.Cedente.RazaoSocial = QStringLiteral("TRANSPORTES KALDO LTDA");
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000190");
    t.Cedente.Endereco.Rua = QStringLiteral("Rua das Flores");
    t.Cedente.Endereco.Numero = QStringLiteral("100");
    t.Cedente.Endereco.CEP = QStringLiteral("13010000");
    t.Cedente.Endereco.Bairro = QStringLiteral("Centro");
    t.Cedente.Endereco.Cidade = QStringLiteral("Campinas");
    t.Cedente.Endereco.Estado = QStringLiteral("SP");
    t.Sacado.Nome = QStringLiteral("Frigorífico Boa Vista");
    t.Sacado.TipoInscricao = tiPessoaJuridica;
    t.Sacado.NumeroCPFCGC = QStringLiteral("98765432000155");
    t.Sacado.Endereco.Rua = QStringLiteral("Av. Brasil");
    t.Sacado.Endereco.Numero = QStringLiteral("2500");
    t.Sacado.Endereco.Complemento = QStringLiteral("Galpão 3");
    t.Sacado.Endereco.CEP = QStringLiteral("87020000");
    t.Sacado.Endereco.Bairro = QStringLiteral("Zona 7");
    t.Sacado.Endereco.Cidade = QStringLiteral("Maringá");
    t.Sacado.Endereco.Estado = QStringLiteral("PR");
    t.NumeroDocumento = QStringLiteral("000123");
    t.DataDocumento = QDateTime(QDate(2026, 2, 10), QTime(0, 0));
    t.ValorDocumento = Currency::FromCents(123456);
    t.Instrucoes = QStringList{QStringLiteral("Não receber após 30 dias do vencimento")};
    // Comes last so that the overrides win: with CNPJCed=1 the issuer's number is "1". Called
    // earlier, its values would be overwritten by the literals above.
    aplicarVariacao(t, variacao);
}
