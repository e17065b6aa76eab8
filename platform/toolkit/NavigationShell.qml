import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Toolkit

// The navigation shell: a header with the page title and a back button, one page stack per
// section, a bottom tab bar and a modal layer over everything. Navigation (C++) drives it
// through the functions below; pages navigate with Navigation.GoToAsync / Navigation.goTo.
// Pages pushed here are owned by the shell and destroyed once popped.
Item {
    id: shell

    property list<ShellSection> sections
    property int currentIndex: 0
    property string title // shown when neither the page nor the section has a title

    property color backgroundColor: "#F95724"
    property color foregroundColor: "#FFFFFF"
    property color titleColor: "#FFFFFF"
    property color disabledColor: "#B4FFFFFF"
    property color unselectedColor: "#95FFFFFF"
    property color tabBarBackgroundColor: "#2196F3"
    property color tabBarForegroundColor: "#FFFFFF"
    property color tabBarUnselectedColor: "#95FFFFFF"
    property color tabBarTitleColor: "#FFFFFF"
    property color surfaceColor: "#FFFFFF"
    property string fontFamily: Qt.application.font.family
    property int headerHeight: 56
    property int tabBarHeight: 58
    property int transitionDuration: 220

    readonly property StackView currentStack: stacks.count > shell.currentIndex ? stacks.itemAt(shell.currentIndex) : null
    readonly property Item currentPage: modalStack.depth > 1 ? modalStack.currentItem
                                        : (shell.currentStack ? shell.currentStack.currentItem : null)
    readonly property bool busy: modalStack.busy || (shell.currentStack !== null && shell.currentStack.busy)
    readonly property bool canGoBack: modalStack.depth > 1 || (shell.currentStack !== null && shell.currentStack.depth > 1)
    // False from a navigation until its transition has ended and a double tap's second tap can
    // no longer come: that tap was meant for the page that went, not for what now lies under it.
    readonly property bool takesInput: !shell.busy && !inputHold.running
    property string lastError
    property var _disposals: []

    function indexOfSection(route) {
        for (let i = 0; i < shell.sections.length; ++i) {
            if (shell.sections[i].route === route)
                return i
        }
        return -1
    }
    function hasSection(route) {
        return shell.indexOfSection(route) >= 0
    }
    // Shows a section with its stack back at the root page; closes modal pages.
    function showSection(route) {
        const index = shell.indexOfSection(route)
        return index < 0 ? null : shell.selectSection(index)
    }
    function selectSection(index) {
        shell._holdInput()
        while (modalStack.depth > 1)
            shell._dispose(modalStack.pop(StackView.Immediate))
        shell.currentIndex = index
        const stack = stacks.itemAt(index)
        shell._ensureRoot(index)
        while (stack.depth > 1)
            shell._dispose(stack.pop(StackView.Immediate))
        return stack.currentItem
    }
    // Creates a new page and pushes it on the current section, or on the modal layer when
    // the page asks for it (presentedModally) or forceModal is true.
    function pushPage(url, forceModal) {
        shell._holdInput()
        const component = Qt.createComponent(url)
        const page = component.status === Component.Ready ? component.createObject(shell) : null
        if (page === null) {
            shell.lastError = component.errorString()
            return null
        }
        if (forceModal || page.presentedModally === true)
            modalStack.push(page)
        else
            shell.currentStack.push(page)
        return page
    }
    // Goes back one page (the top modal page first) and answers the page now on top.
    function goBack() {
        shell._holdInput()
        if (modalStack.depth > 1)
            shell._dispose(modalStack.pop())
        else if (shell.currentStack && shell.currentStack.depth > 1)
            shell._dispose(shell.currentStack.pop())
        return shell.currentPage
    }
    function popModal() {
        shell._holdInput()
        if (modalStack.depth > 1)
            shell._dispose(modalStack.pop())
        return shell.currentPage
    }
    function _holdInput() {
        inputHold.restart()
    }
    function _ensureRoot(index) {
        const stack = stacks.itemAt(index)
        if (stack === null || stack.depth > 0 || shell.sections[index].page.toString() === "")
            return
        const component = Qt.createComponent(shell.sections[index].page)
        const page = component.status === Component.Ready ? component.createObject(shell) : null
        if (page === null) {
            shell.lastError = component.errorString()
            console.warn("section page failed to load:", shell.lastError)
            return
        }
        stack.push(page, {}, StackView.Immediate)
    }
    function _dispose(page) {
        if (page)
            shell._disposals.push(page)
        Qt.callLater(shell._flushDisposals)
    }
    function _flushDisposals() {
        if (shell.busy)
            return
        const pages = shell._disposals
        shell._disposals = []
        for (const page of pages)
            page.destroy()
    }

    onCurrentIndexChanged: shell._ensureRoot(shell.currentIndex)
    onBusyChanged: if (!shell.busy) shell._flushDisposals()
    Component.onCompleted: {
        shell._holdInput() // a new shell replaces the page the tap was meant for
        shell._ensureRoot(shell.currentIndex)
        Navigation.attachShell(shell)
    }

    Timer {
        id: inputHold
        interval: Qt.styleHints.mouseDoubleClickInterval
    }

    Rectangle {
        anchors.fill: parent
        color: shell.surfaceColor
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ShellHeader {
            host: shell
            Layout.fillWidth: true
            Layout.preferredHeight: visible ? shell.headerHeight : 0
            visible: !(shell.currentPage && shell.currentPage.shellHeaderVisible === false)
        }

        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: shell.currentIndex

            Repeater {
                id: stacks
                model: shell.sections.length

                StackView {
                    id: stack
                    clip: true

                    pushEnter: Transition {
                        NumberAnimation { property: "x"; from: stack.width; to: 0; duration: shell.transitionDuration; easing.type: Easing.OutCubic }
                    }
                    pushExit: Transition {
                        NumberAnimation { property: "x"; from: 0; to: -stack.width / 3; duration: shell.transitionDuration; easing.type: Easing.OutCubic }
                    }
                    popEnter: Transition {
                        NumberAnimation { property: "x"; from: -stack.width / 3; to: 0; duration: shell.transitionDuration; easing.type: Easing.OutCubic }
                    }
                    popExit: Transition {
                        NumberAnimation { property: "x"; from: 0; to: stack.width; duration: shell.transitionDuration; easing.type: Easing.OutCubic }
                    }
                }
            }
        }

        ShellTabBar {
            host: shell
            Layout.fillWidth: true
            Layout.preferredHeight: visible ? shell.tabBarHeight : 0
            visible: shell.sections.length > 1
                     && !(shell.currentPage && shell.currentPage.shellTabBarVisible === false)
        }
    }

    // Modal pages cover the whole shell; the empty first item keeps pop() uniform.
    Item {
        anchors.fill: parent
        visible: modalStack.depth > 1 || modalStack.busy

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }
        StackView {
            id: modalStack
            anchors.fill: parent
            initialItem: Item {}

            pushEnter: Transition {
                NumberAnimation { property: "y"; from: modalStack.height; to: 0; duration: shell.transitionDuration; easing.type: Easing.OutCubic }
            }
            pushExit: Transition {}
            popEnter: Transition {}
            popExit: Transition {
                NumberAnimation { property: "y"; from: 0; to: modalStack.height; duration: shell.transitionDuration; easing.type: Easing.InCubic }
            }
        }
    }

    // Over everything the shell shows, modal pages included, while it takes no input.
    MouseArea {
        objectName: "shellInputHold"
        anchors.fill: parent
        enabled: !shell.takesInput
        acceptedButtons: Qt.AllButtons
        onWheel: (wheel) => wheel.accepted = true
    }
}
