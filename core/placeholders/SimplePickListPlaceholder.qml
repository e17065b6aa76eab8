import FieldClient.Core

// Stands in until the page of this route is built.
RoutePlaceholderPage {
    route: "simplepicklist"
}
