/*
 * A test view model. Its class info maps the query keys id, kind and n to RecordKey, RecordKeyKind
 * and Number, while Secret and Title are writable properties with no key. Every setter except
 * SetIsBusy goes through Set, which adds "Name=value" to log before comparing. Repeated writes of
 * an equal value therefore still show in the log, while Changed fires only on a real change.
 * s_instances counts live objects. RefreshCommand increments Refreshes, and IsBusy has its own
 * signal.
 */
#pragma once

#include <QObject>
#include <QStringList>

// A view model that logs every setter call in order. It declares three query keys; Secret
// and Title are never declared, so navigation must never write them.
class RecordingViewModel : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("query:id", "RecordKey")
    Q_CLASSINFO("query:kind", "RecordKeyKind")
    Q_CLASSINFO("query:n", "Number")
    Q_PROPERTY(QString RecordKey READ RecordKey WRITE SetRecordKey NOTIFY Changed)
    Q_PROPERTY(QString RecordKeyKind READ RecordKeyKind WRITE SetRecordKeyKind NOTIFY Changed)
    Q_PROPERTY(int Number READ Number WRITE SetNumber NOTIFY Changed)
    Q_PROPERTY(QString Secret READ Secret WRITE SetSecret NOTIFY Changed)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle NOTIFY Changed)
    Q_PROPERTY(bool IsBusy READ IsBusy WRITE SetIsBusy NOTIFY IsBusyChanged)
    Q_PROPERTY(int Refreshes READ Refreshes NOTIFY Changed)

public:
    explicit RecordingViewModel(QObject* parent = nullptr) : QObject(parent) { ++s_instances; }
    ~RecordingViewModel() override { --s_instances; }

    QString RecordKey() const { return m_key; }
    void SetRecordKey(const QString& v) { Set(m_key, v, "RecordKey", v); }
    QString RecordKeyKind() const { return m_kind; }
    void SetRecordKeyKind(const QString& v) { Set(m_kind, v, "RecordKeyKind", v); }
    int Number() const { return m_number; }
    // The int is logged as text, so a write of 12 logs "Number=12".
    void SetNumber(int v) { Set(m_number, v, "Number", QString::number(v)); }
    QString Secret() const { return m_secret; }
    void SetSecret(const QString& v) { Set(m_secret, v, "Secret", v); }
    QString Title() const { return m_title; }
    void SetTitle(const QString& v) { Set(m_title, v, "Title", v); }
    bool IsBusy() const { return m_busy; }
    // Unlike the other setters, this one is not logged; it stores and signals only a change.
    void SetIsBusy(bool v)
    {
        if (v == m_busy)
            return;
        m_busy = v;
        emit IsBusyChanged();
    }
    int Refreshes() const { return m_refreshes; }

    // Callable from QML. It always emits Changed, although only Refreshes has moved.
    Q_INVOKABLE void RefreshCommand()
    {
        ++m_refreshes;
        emit Changed();
    }

    // Public so tests can read it; each entry has the form "Name=value".
    QStringList log;
    // One counter shared by all instances: the constructor raises it and the destructor lowers it.
    static inline int s_instances = 0;

signals:
    void Changed();
    void IsBusyChanged();

private:
    // Every setter call is logged; only a change is announced, as BaseViewModel does.
    template <class T>
    void Set(T& field, const T& value, const char* name, const QString& text)
    {
        // Logged before the equality check, so a write of an equal value still appears.
        log.append(QString::fromLatin1(name) + u'=' + text);
        if (field == value)
            return;
        field = value;
        emit Changed();
    }

    QString m_key, m_kind, m_secret, m_title;
    int m_number = 0;
    bool m_busy = false;
    int m_refreshes = 0;
};
