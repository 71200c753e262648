#pragma once
#include "registers/pattern/DescricaoCadastro.h"

#include <QList>

namespace tarvelune::cadastros {

// Every register built on the registration pattern, by window name. Adding a
// register is adding its description here.
const QList<DescricaoCadastro>& descricoesCadastros();
// The description of a window ("frmmarca"); nullptr for an unknown name.
const DescricaoCadastro* descricaoCadastro(const QString& janela);

// The groups of descriptions, one file each.
QList<DescricaoCadastro> cadastrosItens();
QList<DescricaoCadastro> cadastrosLocalidades();
QList<DescricaoCadastro> cadastrosPessoas();
QList<DescricaoCadastro> cadastrosFinanceiros();

// Who still uses a key of `tabela`: the rows of other tables that hold it,
// with or without a foreign key declared in the schema. Report and work
// tables are not listed: they are rebuilt for each print.
QList<UsoChave> usosDaTabela(const QString& tabela);
// Every table that has uses listed.
QStringList tabelasComUsos();
// The rows of other tables that belong to a record of `tabela` and go with it.
QList<ParteRegistro> partesDaTabela(const QString& tabela);

} // namespace tarvelune::cadastros
