#pragma once
#include "registers/pattern/ListaPesquisa.h"
#include "registers/pattern/frmCadastro.h"

#include <QPointer>
#include <QString>
#include <QVariant>

class QComboBox;
class QWidget;

namespace tarvelune::test {

// The session of the register tests: user MARIA of `grupo` at `nivel`,
// working in unit 7, and every register window in the registry.
void prepararSessaoCadastros(int nivel = 2, qint64 grupo = 1);

// Opens a window by its registry name as the menu does, and makes it the
// active window (its permission check runs then). nullptr when it failed.
QWidget* abrirJanela(const QString& nome, const QVariant& parametros = {});
template <class T>
T* abrirJanelaComo(const QString& nome, const QVariant& parametros = {})
{
    return qobject_cast<T*>(abrirJanela(nome, parametros));
}
void fecharJanela(QWidget* janela);

// Drops a list down (it fills itself) and clicks the entry whose text is
// `texto`. False when there is no such entry.
bool escolherNaLista(QComboBox* lista, const QString& texto);
// Types into an editable list as the user does: the text replaces what it held.
void digitar(QComboBox* lista, const QString& texto);

// The identifier of the single row of `tabela` whose `coluna` is `valor`; 0 when none.
qint64 idPor(const QString& tabela, const QString& chave, const QString& coluna, const QVariant& valor);
int contar(const QString& tabela);
// Runs a statement of the fixture; fails the test on error.
bool executar(const QString& texto, const QVariantList& valores = {});

// With TARVELUNE_SCREENSHOTS naming a folder, saves the window there as
// `nome`.png (for looking at it); does nothing otherwise.
void salvarImagemJanela(QWidget* janela, const QString& nome);

// Grants a user group a window, read only or with writes.
bool permitirJanela(qint64 grupo, const QString& nomeForm, bool gravacao);

} // namespace tarvelune::test
