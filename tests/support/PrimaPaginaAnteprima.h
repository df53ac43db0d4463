#pragma once
// For the benchmarks of the previews: while it lives, a preview window that
// opens is closed as soon as its page view has been painted once, so that
// the time to the first page shown can be taken around the command.

#include <QObject>
#include <QPointer>

class PrimaPaginaAnteprima : public QObject
{
public:
    PrimaPaginaAnteprima();
    ~PrimaPaginaAnteprima() override;
    // Ready for the next opening.
    void azzera();
    // A preview was shown since azzera().
    bool mostrata() const { return m_mostrata; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QPointer<QWidget> m_vista;
    bool m_mostrata = false;
};
