#pragma once
// Garage menus: buttons and windows announce what the player did; the windows and the car
// selection react.
// Add and Remove may be called from any thread; the Send operations only on the main thread.

#include "core/CarData.h"
#include "core/Event.h"

#include <functional>

namespace Torvik::Menu {

class MenuUIEvents {
public:
    /// Receives the outcome of a purchase: true when it went through.
    using PurchaseCallback = std::function<void(bool)>;

    MenuUIEvents() = delete;

    /// The player picked a number of stars in the rating prompt.
    static void AddOnStarChanged(Handler<int> handler);
    static void RemoveOnStarChanged(Handler<int> handler);
    static void SendStarChanged(int stars);

    static void AddOnTypeOfRaceButtonClicked(Handler<> handler);
    static void RemoveOnTypeOfRaceButtonClicked(Handler<> handler);
    static void SendTypeOfRaceButtonClicked();

    static void AddOnCancelTypeOfRaceButtonClicked(Handler<> handler);
    static void RemoveOnCancelTypeOfRaceButtonClicked(Handler<> handler);
    static void SendCancelTypeOfRaceButtonClicked();

    /// A car that cannot be bought is selected.
    static void AddOnChoosingSpecialCar(Handler<> handler);
    static void RemoveOnChoosingSpecialCar(Handler<> handler);
    static void SendOnChoosingSpecialCar();

    static void AddOnEndChoosingSpecialCar(Handler<> handler);
    static void RemoveOnEndChoosingSpecialCar(Handler<> handler);
    static void SendOnEndChoosingSpecialCar();

    /// A car that is not owned is selected.
    static void AddOnChoosingCar(Handler<> handler);
    static void RemoveOnChoosingCar(Handler<> handler);
    static void SendOnChoosingCar();

    /// An owned car is selected, or the selected one was just bought.
    static void AddOnEndChoosingCar(Handler<> handler);
    static void RemoveOnEndChoosingCar(Handler<> handler);
    static void SendOnEndChoosingCar();

    /// The selection moved to another car.
    static void AddOnSwitchingCar(Handler<const CarData&> handler);
    static void RemoveOnSwitchingCar(Handler<const CarData&> handler);
    static void SendOnSwitchingCar(const CarData& data);

    /// Asks the purchase confirmation dialog; it calls callback with the player's answer.
    static void AddOnPurchaseConfirmation(Handler<int, const PurchaseCallback&> handler);
    static void RemoveOnPurchaseConfirmation(Handler<int, const PurchaseCallback&> handler);
    static void SendPurchaseConfirmation(int price, const PurchaseCallback& callback);

    static void AddOnConfirmButtonClicked(Handler<> handler);
    static void RemoveOnConfirmButtonClicked(Handler<> handler);
    static void SendConfirmButtonClicked();

    static void AddOnCancelPurchaseButtonClicked(Handler<> handler);
    static void RemoveOnCancelPurchaseButtonClicked(Handler<> handler);
    static void SendCancelPurchaseButtonClicked();

    static void AddOnLevelsWindowButtonClicked(Handler<> handler);
    static void RemoveOnLevelsWindowButtonClicked(Handler<> handler);
    static void SendLevelsWindowButtonClicked();

    static void AddOnCancelLevelsWindowButtonClicked(Handler<> handler);
    static void RemoveOnCancelLevelsWindowButtonClicked(Handler<> handler);
    static void SendCancelLevelsWindowButtonClicked();

    static void AddOnCanvasSelectionButtonClicked(Handler<> handler);
    static void RemoveOnCanvasSelectionButtonClicked(Handler<> handler);
    static void SendCanvasSelectionButtonClicked();

    static void AddOnCancelCanvasSelectionButtonClicked(Handler<> handler);
    static void RemoveOnCancelCanvasSelectionButtonClicked(Handler<> handler);
    static void SendCancelCanvasSelectionButtonClicked();

    static void AddOnShowCanvasSelection(Handler<> handler);
    static void RemoveOnShowCanvasSelection(Handler<> handler);
    static void SendShowCanvasSelection();

    static void AddOnHideCanvasSelection(Handler<> handler);
    static void RemoveOnHideCanvasSelection(Handler<> handler);
    static void SendHideCanvasSelection();

    static void AddOnHideMainCamera(Handler<> handler);
    static void RemoveOnHideMainCamera(Handler<> handler);
    static void SendHideMainCamera();

private:
    static Event<int> s_onStarChanged;
    static Event<> s_onTypeOfRaceButtonClicked;
    static Event<> s_onCancelTypeOfRaceButtonClicked;
    static Event<> s_onChoosingSpecialCar;
    static Event<> s_onEndChoosingSpecialCar;
    static Event<> s_onChoosingCar;
    static Event<> s_onEndChoosingCar;
    static Event<const CarData&> s_onSwitchingCar;
    static Event<int, const PurchaseCallback&> s_onPurchaseConfirmation;
    static Event<> s_onConfirmButtonClicked;
    static Event<> s_onCancelPurchaseButtonClicked;
    static Event<> s_onLevelsWindowButtonClicked;
    static Event<> s_onCancelLevelsWindowButtonClicked;
    static Event<> s_onCanvasSelectionButtonClicked;
    static Event<> s_onCancelCanvasSelectionButtonClicked;
    static Event<> s_onShowCanvasSelection;
    static Event<> s_onHideCanvasSelection;
    static Event<> s_onHideMainCamera;
};

}  // namespace Torvik::Menu
