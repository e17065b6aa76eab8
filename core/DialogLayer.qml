import QtQuick
import FieldClient.Toolkit

// The dialog facility's host, loaded once the first frame is up.
DialogHost {
}
