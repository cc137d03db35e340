#pragma once
// One slip title whose every field a bank rule reads holds digits of
// normal length; the bank tests vary it and the bar-code benchmark uses it
// as it is.
#include "cobranca/core/cobTitulo.h"

inline void preencherTituloPadrao(TCobTitulo &t, const QString &codigoBanco)
{
    TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    conta.Banco.SetCodigo(codigoBanco);
    conta.CodigoAgencia = "1234";
    conta.DigitoAgencia = "5";
    conta.PostoAgencia = "07";
    conta.NumeroConta = "7654321";
    conta.DigitoConta = "8";
    conta.TipoContrato = "12";
    conta.NumeroContrato = "3456789";
    conta.DigitoContrato = "0";
    t.Cedente.CodigoCedente = "123456";
    t.Cedente.DigitoCodigoCedente = "7";
    t.Cedente.CodigoConvenio = "1234567";
    t.Cedente.CodigoEmpresaBanco = "87654321";
    t.NossoNumero = "12345678";
    t.Carteira = "17";
    t.DataJuliana = "0743";
    t.Parcela = "1";
    t.DataVencimento = QDateTime(QDate(2026, 3, 15), QTime(0, 0));
}

