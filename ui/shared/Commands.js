.pragma library

// Runs a control's command: a function (a view model's method works too) or an object
// with an Execute/execute method. Nothing happens without a command.
function run(command, parameter) {
    if (!command)
        return
    if (typeof command === "function")
        command(parameter)
    else if (typeof command.Execute === "function")
        command.Execute(parameter)
    else if (typeof command.execute === "function")
        command.execute(parameter)
}
