#pragma once
// A dataset row as a JSON object: one member per column, named as the
// column, in the columns' order. Texts become strings; integer and decimal
// columns numbers (whole values as integers, others in the shortest text
// that reads back the same); dates "yyyy-MM-dd", date-times
// "yyyy-MM-dd HH:mm:ss", times "HH:mm:ss"; money the amount as "0.00##";
// Booleans true or false; a null of any kind null. (The bank-slip service's
// records are built by their column mapping, boleto/core/UDeDadosParaJSON.)
#include "integrations/core/JsonOrdenado.h"

class TDataSet;
class TField;

TJson CampoParaJson(const TField &campo);
// The current row.
TJson RegistroParaJson(const TDataSet &dados);
