/*
 * Test helpers for the register windows. They build the session, open and close windows through
 * the window registry, drive combo boxes as a user would, read and write the current database,
 * grant window permissions and save screenshots. prepararSessaoCadastros has to run before
 * abrirJanela, because it is the call that fills the registry abrirJanela looks names up in. Every
 * database helper goes through bancoAtual(), so a test must open its database first.
 */
#include "RegistersFixture.h"

#include "common/lookups/UnitList.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/ui/WindowRegistry.h"
#include "platform/db/Database.h"
#include "registers/RegistrarCadastros.h"

#include <QAbstractItemView>
#include <QDir>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

namespace tarvelune::test {

void prepararSessaoCadastros(int nivel, qint64 grupo)
{
    // Starts from a reset session so that no field set by an earlier test carries over into this
    // one.
    resetSessao();
    sessao().nomeUsuario = QStringLiteral("MARIA");
    sessao().nomeEmpresa = QStringLiteral("Empresa de Teste Ltda");
    sessao().grupoUsuarioId = grupo;
    sessao().nivelExperiencia = nivelExperienciaDe(nivel);
    sessao().dataJornada = QDate(2024, 3, 10);
    definirUnidadeOperacionalFixa(7);
    // Registers the windows after the session is built; without this, abrirJanela finds no window
    // under any name.
    registrarCadastros(WindowRegistry::instance());
}

QWidget* abrirJanela(const QString& nome, const QVariant& parametros)
{
    QWidget* janela = WindowRegistry::instance().open(nome, AberturaJanela{false, {}, parametros});
    if (!janela)
        return nullptr;
    // Activation runs the window's permission check, which may close and destroy it; the QPointer
    // then becomes null and the caller gets nullptr instead of a dangling pointer.
    QPointer<QWidget> guarda(janela);
    janela->activateWindow();
    if (!QTest::qWaitForWindowActive(janela))
        return nullptr;
    // Lets events queued by the activation finish before the test touches the window.
    QCoreApplication::processEvents();
    return guarda.data();
}

void fecharJanela(QWidget* janela)
{
    if (!janela)
        return;
    // Closing may already delete the window. The guard becomes null in that case, so the delete
    // below only runs for a window that still exists and is never run twice.
    QPointer<QWidget> guarda(janela);
    janela->close();
    QCoreApplication::processEvents();
    if (guarda)
        delete guarda.data();
}

bool escolherNaLista(QComboBox* lista, const QString& texto)
{
    // Opens the popup before searching, because the list fills itself when it drops down.
    lista->showPopup();
    const int indice = lista->findText(texto);
    if (indice < 0) {
        lista->hidePopup();
        return false;
    }
    QAbstractItemView* view = lista->view();
    // Builds the index in the list's model column under the view's root, so the entry found also
    // works for lists that show a column other than 0.
    const QModelIndex modelo = view->model()->index(indice, lista->modelColumn(), view->rootIndex());
    view->scrollTo(modelo);
    const QPoint ponto = view->visualRect(modelo).center();
    // The pointer over the entry highlights it, as a real mouse does.
    view->setCurrentIndex(modelo);
    if (lista->isEditable())
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, ponto);
    else
        // A fixed list ignores a click that comes right after it opened (the
        // release of the click that opened it): the key chooses instead.
        QTest::keyClick(view, Qt::Key_Return);
    QCoreApplication::processEvents();
    // The closed list gives the activation back to its window, as on a desktop.
    QWidget* janela = lista->window();
    if (QApplication::activeWindow() != janela) {
        // Offscreen, the hidden popup stays the active window until told otherwise.
        QApplication::setActiveWindow(janela);
        return QTest::qWaitForWindowActive(janela);
    }
    return true;
}

void digitar(QComboBox* lista, const QString& texto)
{
    lista->setFocus();
    // A list with no line edit takes no typing, so nothing happens for it.
    if (lista->lineEdit()) {
        lista->lineEdit()->selectAll();
        // Delete removes the whole selection, leaving the edit empty before the new text goes in.
        QTest::keyClick(lista->lineEdit(), Qt::Key_Delete);
        // As typed (the key simulation takes Latin-1 only).
        lista->lineEdit()->insert(texto);
    }
}

qint64 idPor(const QString& tabela, const QString& chave, const QString& coluna, const QVariant& valor)
{
    // Table and column names are pasted into the text; only the value is bound. No matching row
    // gives 0, as the header states.
    return gfNuloInteiro(bancoAtual().scalar(
        SqlStatement(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(chave, tabela, coluna), {valor})));
}

int contar(const QString& tabela)
{
    return bancoAtual().scalar(SqlStatement(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela))).toInt();
}

bool executar(const QString& texto, const QVariantList& valores)
{
    const DbResult r = bancoAtual().exec(SqlStatement(texto, valores));
    // The warning names the failing statement and the database's description of the error.
    if (!r.ok)
        qWarning("%s: %s", qPrintable(texto), qPrintable(r.description));
    return r.ok;
}

bool permitirJanela(qint64 grupo, const QString& nomeForm, bool gravacao)
{
    const qint64 tela = idPor(QStringLiteral("Tela"), QStringLiteral("TelaID"), QStringLiteral("NomeForm"), nomeForm);
    // An unknown form name grants nothing and returns false without writing.
    if (tela == 0)
        return false;
    // GravacaoExclusao is 1 for read and write and 0 for read only.
    return executar(QStringLiteral("INSERT INTO Tela_GrupoUsuario (TelaID, GrupoUsuarioID, GravacaoExclusao) VALUES (?, ?, ?)"),
                    {tela, grupo, gravacao ? 1 : 0});
}

void salvarImagemJanela(QWidget* janela, const QString& nome)
{
    const QString pasta = qEnvironmentVariable("TARVELUNE_SCREENSHOTS");
    if (pasta.isEmpty())
        return;
    // mkpath creates the whole folder chain, so a nested path in the variable works.
    QDir().mkpath(pasta);
    janela->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
}

} // namespace tarvelune::test
